// Files under the hard cases: a full disk, links planted in the start folder,
// two writers at once, lock files that say nothing.
#include "CliProcess.h"
#include "DocumentsFixture.h"
#include "FileBytes.h"
#include "SmallDisk.h"
#include "SoundBase.h"
#include "core/bases/DayMenus.h"
#include "core/store/BaseFile.h"
#include "core/store/BaseLock.h"
#include "core/store/Database.h"
#include "core/store/FileReplace.h"
#include "core/store/ReplaceLock.h"
#include "core/store/StoreError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

namespace {

// The hand-checked canteen with its day 05.03.2025, driven through vedorin-cli.
class HardFilesTest : public DocumentsFixture
{
protected:
    // Closes the session before any command runs so that only the vedorin-cli processes started by
    // the test hold the base; the last test shows that an open program makes "day create" refuse.
    // Then it creates the fixture's day, so every test starts with a day folder.
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        Organization::setName(session.paths(), session.state().organizationName);
        session.close();
        ASSERT_EQ(cli({s("day"), s("create"), day}).exitCode, 0);
    }

    // Runs vedorin-cli in the start folder; each environment entry is a NAME=value string added
    // for that run.
    CliRun cli(const QStringList &args, const QStringList &environment = {})
    {
        return runCli(folder.path(), args, environment);
    }
    // "--yes" answers the command's confirmations, so the run never stops for input.
    CliRun documents() { return cli({s("--yes"), s("documents"), s("--day"), day, s("--kind"), s("Завтрак")}); }
    CliRun card()
    {
        // Writes the one card whose file is cardFile().
        return cli({s("cards"), s("--date"), day, s("--kind"), s("Завтрак"), s("--section"), s("Каши"), s("--dish"),
                    s("Каша овсяная")});
    }

    QString dayFolder(const char *date = "05.03.2025") const { return folder.path() + s("/base/") + s(date); }
    QString workbook() const { return dayFolder() + s("/excel/05.03.2025_Завтрак.xlsx"); }
    QString cardFile() const { return dayFolder() + s("/calc/Завтрак/Каши/Каша овсяная.html"); }
    QString general() const { return folder.path() + s("/base/data.bcs"); }
    // Files in `dir` that are not among `names`: what a failed write left.
    static QStringList strays(const QString &dir, const QStringList &names)
    {
        // Hidden and System are included so dot-names and broken links left by a writer are
        // counted as well. "filler" is left out because it is the file that fills a SmallDisk.
        QStringList left;
        for (const QString &f : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (!names.contains(f) && f != QLatin1String("filler"))
                left << f;
        return left;
    }

    // A target for planted links and for writes that must stay out of the start folder.
    QTemporaryDir outside; // a place outside the start folder
};

} // namespace

TEST_F(HardFilesTest, AFullDiskNeverReplacesAGoodFileWithAnEmptyOne)
{
    // A small file system at the day's menu folder that can be filled once a good Меню.html
    // exists.
    SmallDisk menu(dayFolder() + s("/menu"));
    REQUIRE_SMALL_DISK(menu);
    ASSERT_EQ(documents().exitCode, 0);
    const QString dayMenu = kindFolder() + s("Меню.html");
    const QByteArray good = bytesOf(dayMenu);
    ASSERT_FALSE(good.isEmpty());
    // The names after a good run; any name that appears after the failed run is a leftover of that
    // run.
    const QStringList made = QDir(kindFolder()).entryList(QDir::Files);

    menu.fill();
    const CliRun full = documents();
    EXPECT_NE(full.exitCode, 0);
    // The run must fail with the no-space message and must not also report that the menu was made.
    EXPECT_TRUE(full.err.contains(s("На диске нет места"))) << full.err.toStdString();
    EXPECT_FALSE(full.err.contains(s("Меню сформировано")));
    EXPECT_EQ(bytesOf(dayMenu), good);
    EXPECT_EQ(strays(kindFolder(), made), QStringList());
}

TEST_F(HardFilesTest, AFullDiskKeepsTheWorkbookTheCardTheWebsiteFileAndTheSettings)
{
    // Recalculates the day before documents() and card(), which both have to succeed below.
    ASSERT_EQ(cli({s("recalc"), s("--day"), day}).exitCode, 0);
    SmallDisk excel(dayFolder() + s("/excel"));
    REQUIRE_SMALL_DISK(excel);
    SmallDisk calc(dayFolder() + s("/calc"));
    SmallDisk food(outside.path() + s("/food"));
    // Pointed to by TMPDIR only in the last part of the test, and filled only there.
    SmallDisk scratch(outside.path() + s("/tmp"));
    ASSERT_EQ(documents().exitCode, 0);
    ASSERT_EQ(card().exitCode, 0);
    const QByteArray book = bytesOf(workbook());
    const QByteArray cardText = bytesOf(cardFile());
    excel.fill();
    calc.fill();
    food.fill();

    const CliRun forms = documents();
    EXPECT_NE(forms.exitCode, 0);
    EXPECT_TRUE(forms.err.contains(s("Файл Excel не сохранён: На диске нет места"))) << forms.err.toStdString();
    // The workbook keeps its old bytes, and no temporary file is left next to it in the excel
    // folder.
    EXPECT_EQ(bytesOf(workbook()), book);
    EXPECT_EQ(strays(dayFolder() + s("/excel"), {s("05.03.2025_Завтрак.xlsx")}), QStringList());

    const CliRun cards = card();
    EXPECT_NE(cards.exitCode, 0);
    EXPECT_TRUE(cards.err.contains(s("На диске нет места"))) << cards.err.toStdString();
    EXPECT_EQ(bytesOf(cardFile()), cardText);

    const CliRun site = cli({s("site-menu"), s("--day"), day, s("--out"), outside.path() + s("/food")});
    EXPECT_NE(site.exitCode, 0);
    EXPECT_TRUE(site.err.contains(s("На диске нет места"))) << site.err.toStdString();
    // An empty names list: the site files were not written, and neither was any part of them.
    EXPECT_EQ(strays(outside.path() + s("/food"), {}), QStringList());

    // The workbook library's scratch folder full: its English lines stay unsaid.
    scratch.fill();
    // TMPDIR sends the scratch files of the workbook library to the full disk. The error must keep
    // the program's own message and must carry none of that library's [ERROR] or [WARNING] lines.
    const CliRun quiet = cli({s("--yes"), s("documents"), s("--day"), day, s("--kind"), s("Завтрак")},
                             {s("TMPDIR=") + outside.path() + s("/tmp")});
    EXPECT_NE(quiet.exitCode, 0);
    EXPECT_TRUE(quiet.err.contains(s("Файл Excel не сохранён"))) << quiet.err.toStdString();
    EXPECT_FALSE(quiet.err.contains(s("[ERROR]")) || quiet.err.contains(s("[WARNING]"))) << quiet.err.toStdString();

    // Every other file written whole goes the same way (the logo, the INI, PDFs).
    const QString ini = outside.path() + s("/food/vedorin.ini");
    try {
        // 64 KiB does not fit on the filled disk; the call has to throw and must not create the
        // file.
        FileReplace::writeWhole(ini, QByteArray(64 * 1024, 'x'));
        ADD_FAILURE() << "a full disk went unnoticed";
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().startsWith(s("На диске нет места"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(ini));
}

TEST_F(HardFilesTest, AFailedRunKeepsTheOldWorkbook)
{
    ASSERT_EQ(documents().exitCode, 0);
    const QByteArray book = bytesOf(workbook());
    ASSERT_FALSE(book.isEmpty());
    // The first form cannot be written: the run stops before the workbook.
    const QString target = outside.path() + s("/elsewhere.html");
    writeBytes(target, "mine");
    const QString first = kindFolder() + s("Требование-накладная.html");
    QFile::remove(first);
    ASSERT_TRUE(QFile::link(target, first));

    const CliRun run = documents();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(s("ссылка на другое место"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(first))) << run.err.toStdString();
    EXPECT_EQ(bytesOf(target), QByteArray("mine"));
    EXPECT_EQ(bytesOf(workbook()), book);
}

TEST_F(HardFilesTest, NothingIsWrittenThroughALinkPlantedInTheStartFolder)
{
    ASSERT_EQ(cli({s("recalc"), s("--day"), day}).exitCode, 0);
    ASSERT_EQ(documents().exitCode, 0);
    ASSERT_EQ(card().exitCode, 0);
    const QString target = outside.path() + s("/elsewhere");
    writeBytes(target, "mine");
    const QByteArray generalBytes = bytesOf(general());

    // A card's name linked to a file elsewhere is refused, not written through.
    QFile::remove(cardFile());
    // The card's own file name is replaced by a link to the outside file; the card is refused and
    // the link is not written through.
    ASSERT_TRUE(QFile::link(target, cardFile()));
    const CliRun cards = card();
    EXPECT_NE(cards.exitCode, 0);
    EXPECT_TRUE(cards.err.contains(s("ссылка на другое место"))) << cards.err.toStdString();

    // Temporary names are new for every writer: a planted one is never opened.
    for (const QString &planted : {workbook() + s(".tmp"), kindFolder() + s("Меню.html.tmp")})
        ASSERT_TRUE(QFile::link(target, planted));
    EXPECT_EQ(documents().exitCode, 0);

    // A dangling link where a copy of a base used to be made.
    const QString dangling = outside.path() + s("/copy.bcs");
    // A dangling link at data.bcs.new points to a file that does not exist. A successful "day
    // create" must not bring that file into being.
    ASSERT_TRUE(QFile::link(dangling, dayFolder() + s("/data.bcs.new")));
    EXPECT_EQ(cli({s("--yes"), s("day"), s("create"), day}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(dangling));

    // A folder on the way linked elsewhere.
    QDir(dayFolder() + s("/menu")).removeRecursively();
    // The day's menu folder becomes a link to the outside folder; writing must stop before
    // anything is created under the kind's name there.
    ASSERT_TRUE(QFile::link(outside.path(), dayFolder() + s("/menu")));
    const CliRun forms = documents();
    EXPECT_NE(forms.exitCode, 0);
    EXPECT_TRUE(forms.err.contains(s("ссылка на другое место"))) << forms.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(outside.path() + s("/Завтрак")));

    // None of the refusals above changed the outside file or the general base.
    EXPECT_EQ(bytesOf(target), QByteArray("mine"));
    EXPECT_EQ(bytesOf(general()), generalBytes);
}

TEST_F(HardFilesTest, ADayFolderLinkedToTheBaseFolderNeverReachesTheGeneralBase)
{
    const QByteArray generalBytes = bytesOf(general());
    // The relative target "." makes the link resolve to the base folder itself, so the day's
    // data.bcs would be the general base. Each command must refuse, naming the linked day folder,
    // and the link stays in place.
    ASSERT_TRUE(QFile::link(s("."), dayFolder("06.03.2025")));
    const QList<QStringList> commands = {
        {s("--yes"), s("day"), s("copy"), day, s("06.03.2025")},
        {s("--yes"), s("day"), s("create"), s("06.03.2025")},
        {s("recalc"), s("--day"), s("06.03.2025")},
    };
    for (const QStringList &args : commands) {
        const CliRun run = cli(args);
        EXPECT_NE(run.exitCode, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(s("ссылка на другое место"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(dayFolder("06.03.2025")))) << run.err.toStdString();
    }
    EXPECT_EQ(bytesOf(general()), generalBytes);
    EXPECT_TRUE(QFileInfo(dayFolder("06.03.2025")).isSymLink());
}

TEST_F(HardFilesTest, TwoWritersAtOnceNeverLeaveADamagedBaseBehindASuccess)
{
    const QString backupFile =
        folder.path() + s("/base/backup/data-") + QDate::currentDate().toString(Qt::ISODate) + s(".bcs");
    // Each command paired with the base file it writes; two copies of the same command run at
    // once.
    const QList<QPair<QStringList, QString>> writers = {
        {{s("--yes"), s("day"), s("create"), s("07.03.2025")}, dayFolder("07.03.2025") + s("/data.bcs")},
        {{s("backup")}, backupFile},
    };
    for (const auto &[args, base] : writers) {
        // Six rounds per command. In odd rounds the first process is killed after 5 to 39 ms,
        // because bounded() excludes its upper bound.
        for (int round = 0; round < 6; ++round) {
            QProcess first;
            QProcess second;
            for (QProcess *p : {&first, &second}) {
                p->setWorkingDirectory(folder.path());
                p->start(s(VEDORIN_CLI_PATH), args);
            }
            // Every other round one of them is killed part way.
            if (round % 2 == 1) {
                QThread::msleep(QRandomGenerator::global()->bounded(5, 40));
                first.kill();
            }
            bool succeeded = false;
            for (QProcess *p : {&first, &second}) {
                p->waitForFinished(60000);
                // A success is a normal exit with code 0. If either process succeeded, the base it
                // names must be sound; rounds where both failed check nothing.
                succeeded |= p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
            }
            if (succeeded) {
                EXPECT_TRUE(soundBase(base)) << args.join(' ').toStdString() << " round " << round;
            }
        }
    }
    // Opening the day clears what the killed writers left.
    ASSERT_EQ(cli({s("recalc"), s("--day"), s("07.03.2025")}).exitCode, 0);
    // After the day is opened, no *.new file is left; System also lists such names when they are
    // broken links.
    EXPECT_EQ(QDir(dayFolder("07.03.2025")).entryList({s("*.new")}, QDir::Files | QDir::System), QStringList());
}

TEST_F(HardFilesTest, AWriterWaitsForAReplacementAndSaysSoAtOnce)
{
    // The test holds the replacement lock of the day base, so recalc has to wait for it.
    QLockFile replacing(ReplaceLock::lockPath(dayFolder() + s("/data.bcs")));
    ASSERT_TRUE(replacing.tryLock(0));
    QProcess run;
    run.setWorkingDirectory(folder.path());
    run.start(s(VEDORIN_CLI_PATH), {s("recalc"), s("--day"), day});
    QByteArray err;
    // Polls standard error for up to 100 × 100 ms and stops as soon as the waiting word appears.
    // The process must still be running at that point, and it must finish with code 0 once the
    // lock is released.
    for (int i = 0; i < 100 && !err.contains("ждём"); ++i) {
        run.waitForReadyRead(100);
        err += run.readAllStandardError();
    }
    EXPECT_TRUE(QString::fromUtf8(err).contains(s("База занята другой программой, ждём…"))) << err.toStdString();
    EXPECT_EQ(run.state(), QProcess::Running);
    replacing.unlock();
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << (err + run.readAllStandardError()).toStdString();
}

// Lock files written by hand, as another program or another computer leaves them.
TEST_F(HardFilesTest, LocksThatCannotBeTakenSayWhoOrWhatAndHowToClearThem)
{
    // A live process with a known pid, used as the holder in the first case.
    QProcess other;
    other.start(s("sleep"), {s("60")});
    ASSERT_TRUE(other.waitForStarted());
    const QString base = dayFolder() + s("/data.bcs");
    const QString lock = BaseLock::lockPath(base);
    // Lock content is pid, program name and host, one per line. With this host and a live pid, the
    // advice "" is always contained, so only the holder's name and pid are checked. With another
    // host, the message tells how to clear the lock there. A file holding only a newline counts as
    // empty, and empty content here stands for a folder in the lock's place.
    const struct
    {
        const char *name;
        QByteArray content; // empty: a folder in the lock file's place
        const char *who;
        const char *advice;
    } cases[] = {
        {"another program",
         QByteArray::number(other.processId()) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + "\n",
         "sleep, процесс", ""},
        {"another computer", "4242\nvedorin\nkassa-2\n", "vedorin на компьютере «kassa-2», процесс 4242",
         "Если на компьютере «kassa-2» программа уже закрыта, удалите файл"},
        {"an empty file", "\n", "пуст или не читается", "удалите файл"},
        {"a folder", "", "лежит папка", "Удалите папку"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content.isEmpty())
            ASSERT_TRUE(QDir().mkdir(lock));
        else
            writeBytes(lock, c.content);
        // BaseLock::holder and the CLI refusal must give the same holder text and advice; the run
        // ends with code 1.
        const BaseLock::Holder holder = BaseLock::holder(base);
        EXPECT_TRUE(holder.who.contains(s(c.who))) << holder.who.toStdString();
        EXPECT_TRUE(holder.advice.contains(s(c.advice))) << holder.advice.toStdString();

        const CliRun run = cli({s("--yes"), s("day"), s("create"), day});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(s("Меню на 05.03.2025 открыто в другой программе"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(s(c.who))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(s(c.advice))) << run.err.toStdString();
        // Clears whichever was made, the file or the folder, before the next case.
        QFile::remove(lock);
        QDir().rmdir(lock);
    }

    // The replacement lock of a living program: waited for, then its holder named.
    Database::setBusyWait(300);
    writeBytes(ReplaceLock::lockPath(base), cases[0].content);
    ScriptedDialogue answers;
    Session other_session(folder.path(), answers);
    try {
        DayMenus(other_session).createMenu(QDate(2025, 3, 5));
        ADD_FAILURE() << "a running replacement went unnoticed";
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().contains(s("заменяется другой программой (sleep, процесс")))
            << e.message().toStdString();
    }
    EXPECT_EQ(answers.progressTexts.value(0), s("База занята другой программой, ждём…"));
    Database::setBusyWait(10000);
    other.kill();
    other.waitForFinished();
}

TEST_F(HardFilesTest, PurgeRemovesADayWholeOrLeavesNoHalfDay)
{
    // Two older days, so purge-before has something to remove.
    ASSERT_EQ(cli({s("day"), s("create"), s("01.03.2025")}).exitCode, 0);
    ASSERT_EQ(cli({s("day"), s("create"), s("02.03.2025")}).exitCode, 0);
    // Part of the old day cannot be deleted: a disk mounted inside it.
    SmallDisk stuck(dayFolder("01.03.2025") + s("/menu"));
    REQUIRE_SMALL_DISK(stuck);
    const CliRun run = cli({s("--yes"), s("day"), s("purge-before"), day});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(s("удалено не до конца"))) << run.err.toStdString();
    // Either the whole day is there or no folder of that date is.
    EXPECT_FALSE(QFileInfo::exists(dayFolder("01.03.2025")));
    // The day is gone from its dated name and sits in exactly one .deleting-* folder. movedTo
    // hands the SmallDisk its new place.
    const QStringList aside = QDir(folder.path() + s("/base")).entryList({s(".deleting-*")}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(aside.size(), 1);
    stuck.movedTo(folder.path() + s("/base/") + aside.first() + s("/menu"));
}

TEST_F(HardFilesTest, SmallerMistakesAreToldPlainly)
{
    ASSERT_EQ(cli({s("recalc"), s("--day"), day}).exitCode, 0);
    // Code 2 marks a usage error, and code 1 marks a command that was understood but could not be
    // done.
    const struct
    {
        QStringList args;
        int exitCode;
        const char *says;
    } cases[] = {
        {{s("site-menu"), s("--day"), day, s("--day"), day}, 2, "Параметр --day указан дважды"},
        {{s("site-menu"), s("--day"), QString()}, 2, "Использование: vedorin-cli [--yes] site-menu"},
        {{s("--start-folder"), s("."), s("--start-folder"), s("."), s("backup")}, 2, "указан дважды"},
        {{s("cards"), s("--date"), day, s("--kind"), s("Завтрак"), s("--section"), s("Напитки"), s("--chosen")},
         1,
         "В разделе «Напитки» нет выбранных блюд"},
        {{s("cards"), s("--date"), day, s("--kind"), s("Завтрак"), s("--section"), s("Напитки"), s("--all")},
         1,
         "В разделе «Напитки» нет блюд с ценой за 1п и количеством порций"},
        {{s("restore"), s("base")}, 1, "— папка, а не копия базы"},
        {{s("pdf"), s("--day"), day, s("--kind"), s("Ужин"), s("--document"), s("Меню")},
         1,
         "Вид меню «Ужин» не найден"},
    };
    for (const auto &c : cases) {
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(s(c.says))) << run.err.toStdString();
    }

    // A usage error outside a start folder makes nothing in the documents folder.
    QTemporaryDir home;
    const QStringList cycleNumbers{s("abc"), s("99"), s("0"), s("-1")};
    QList<QStringList> usageErrors{
        {s("day"), s("create"), s("31.02.2025")},
        {s("nutrition"), s("--day"), s("31.02.2025")},
        {s("site-menu"), s("--day"), s("05.03.2025"), s("--day")},
        {s("children"), s("--day"), day, s("--kind"), s("Завтрак"), s("--count"), s("abc")},
        {s("children"), s("--day"), day, s("--kind"), s("Завтрак"), s("--count"), s("0")},
        {s("restore"), QDir::tempPath()},
        {s("ration"), s("--from"), s("10.03.2025"), s("--to"), s("03.03.2025")},
    };
    // Four numbers times three cycle commands adds twelve commands to the seven above.
    for (const QString &number : cycleNumbers) {
        usageErrors.append({s("cycle"), s("save"), s("--day"), day, s("--number"), number});
        usageErrors.append({s("cycle"), s("apply"), s("--day"), day, s("--number"), number});
        usageErrors.append({s("cycle"), s("delete"), s("--number"), number});
    }
    // std::as_const keeps the range-for from detaching the non-const QList.
    for (const QStringList &args : std::as_const(usageErrors)) {
        const CliRun bad =
            runCli(home.path(), args, {s("HOME=") + home.path(), s("XDG_CONFIG_HOME=") + home.path() + s("/.config")});
        EXPECT_NE(bad.exitCode, 0) << args.join(' ').toStdString();
        EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
            << args.join(' ').toStdString();
    }
}

TEST_F(HardFilesTest, TheSettingsFileSurvivesAFullScratchDiskAndIsNeverTakenForGarbage)
{
    const QString ini = folder.path() + s("/vedorin.ini");
    const QByteArray kept = bytesOf(ini);
    ASSERT_FALSE(kept.isEmpty());
    SmallDisk scratch(folder.path() + s("/tmp"));
    REQUIRE_SMALL_DISK(scratch);
    // With 0, 4096 and 8192 bytes left on the scratch disk, each run must fail with code 1, name
    // vedorin.ini as not written, and leave its bytes unchanged.
    for (const qint64 room : {0, 4096, 8192}) {
        scratch.fillLeaving(room);
        const CliRun run = cli({s("set-organization"), s("Школа 5")}, {s("TMPDIR=") + folder.path() + s("/tmp")});
        EXPECT_EQ(run.exitCode, 1) << room;
        EXPECT_TRUE(run.err.contains(s("На диске нет места: файл")) && run.err.contains(s("vedorin.ini не записан")))
            << room << run.err.toStdString();
        EXPECT_EQ(bytesOf(ini), kept) << room;
    }
    // Frees the scratch disk before the second part.
    QFile::remove(folder.path() + s("/tmp/filler"));

    // A file that is no settings file is told as such and left alone.
    const QByteArray garbage("\x00\xff[\x01\n=\xfe\xfe\n", 9);
    writeBytes(ini, garbage);
    const CliRun run = cli({s("set-organization"), s("Школа 5")});
    EXPECT_EQ(run.exitCode, 1);
    // The file is reported as not a settings file, and its bytes are left as they were.
    EXPECT_TRUE(run.err.contains(s("не файл настроек"))) << run.err.toStdString();
    EXPECT_EQ(bytesOf(ini), garbage);
}

// Two programs have the day open; the first to open it closes. The second is
// still known to every command that would replace or delete the day.
TEST_F(HardFilesTest, EveryProgramThatHasABaseOpenKeepsItFromBeingReplaced)
{
    const QString base = dayFolder() + s("/data.bcs");
    ScriptedDialogue quiet;
    Session first(folder.path(), quiet);
    // The first program to open the day, which closes first below.
    first.openBase(day);
    // A reader of its own keeps the general base from being written, so the
    // second program, saving the day as a cycle day, stays with the day open
    // while it waits for the general base.
    Database blocker;
    // BEGIN followed by a read keeps a read transaction open on the general base until COMMIT.
    blocker.open(general());
    blocker.exec(s("BEGIN"));
    blocker.query(s("SELECT count(*) FROM \"Setting\""));
    QProcess second;
    second.setWorkingDirectory(folder.path());
    second.start(s(VEDORIN_CLI_PATH), {s("--yes"), s("cycle"), s("save"), s("--day"), day, s("--number"), s("7")});
    QByteArray err;
    // Polls for up to 200 × 100 ms until the second program reports that it is waiting, which
    // means it holds the day open.
    for (int i = 0; i < 200 && !err.contains("ждём"); ++i) {
        second.waitForReadyRead(100);
        err += second.readAllStandardError();
    }
    ASSERT_TRUE(err.contains("ждём")) << err.toStdString();
    first.close();

    const QByteArray before = bytesOf(base);
    for (const QStringList &args : {QStringList{s("--yes"), s("day"), s("create"), day},
                                    QStringList{s("--yes"), s("day"), s("purge-before"), s("06.03.2025")}}) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        // Both commands must name the second program and its pid even after the first has closed,
        // and the day base keeps its bytes.
        EXPECT_TRUE(run.err.contains(
            s("Меню на 05.03.2025 открыто в другой программе (vedorin-cli, процесс %1)").arg(second.processId())))
            << run.err.toStdString();
        EXPECT_EQ(bytesOf(base), before);
    }
    // Ending the read lets the second program save its cycle day and exit with code 0; after that
    // "day create" succeeds.
    blocker.exec(s("COMMIT"));
    blocker.close();
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0) << (err + second.readAllStandardError()).toStdString();
    // Nobody has it open any more: now it may go.
    EXPECT_EQ(cli({s("--yes"), s("day"), s("create"), day}).exitCode, 0);
}

// The general base, whichever command writes it, is opened by the one checked
// path: a link, an empty file or another program's database is refused and
// nothing outside the start folder changes.
TEST_F(HardFilesTest, CycleDaysReachTheGeneralBaseOnlyByTheCheckedPath)
{
    const QString base = folder.path() + s("/base");
    ASSERT_EQ(cli({s("--yes"), s("cycle"), s("save"), s("--day"), day, s("--number"), s("7")}).exitCode, 0);
    const QByteArray good = bytesOf(general());
    const QStringList save{s("--yes"), s("cycle"), s("save"), s("--day"), day, s("--number"), s("8")};
    const QStringList remove{s("--yes"), s("cycle"), s("delete"), s("--number"), s("7")};

    // The general base a link to a copy outside.
    const QString elsewhere = outside.path() + s("/data.bcs");
    // The general base is moved outside and a link takes its place. Save and delete must refuse it
    // and leave the outside copy as it was.
    ASSERT_TRUE(QFile::rename(general(), elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, general()));
    for (const QStringList &args : {save, remove}) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(s("ссылка на другое место"))) << run.err.toStdString();
        EXPECT_EQ(bytesOf(elsewhere), good);
    }
    QFile::remove(general());
    ASSERT_TRUE(QFile::rename(elsewhere, general()));

    // base/ itself a link to a start folder's base outside.
    const QString movedBase = outside.path() + s("/base");
    // The whole base folder becomes a link; recalc must refuse too.
    ASSERT_TRUE(QDir().rename(base, movedBase));
    ASSERT_TRUE(QFile::link(movedBase, base));
    for (const QStringList &args : {save, remove, QStringList{s("recalc")}}) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(s("ссылка на другое место, программа не пишет через ссылки")))
            << run.err.toStdString();
        EXPECT_EQ(bytesOf(movedBase + s("/data.bcs")), good);
    }
    QFile::remove(base);
    ASSERT_TRUE(QDir().rename(movedBase, base));

    // An empty file and another program's database in the general base's place.
    {
        Database foreign;
        foreign.open(outside.path() + s("/foreign.db"), true);
        foreign.exec(s("CREATE TABLE notes (text TEXT)"));
    }
    // An empty file and a non-application SQLite file each take the general base's place; every
    // command fails with code 1 and leaves the bytes unchanged.
    for (const QByteArray &content : {QByteArray(), bytesOf(outside.path() + s("/foreign.db"))}) {
        writeBytes(general(), content);
        for (const QStringList &args : {save, remove}) {
            const CliRun run = cli(args);
            EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
            EXPECT_EQ(bytesOf(general()), content) << args.join(' ').toStdString();
        }
    }
}

TEST_F(HardFilesTest, CycleDaysSavedAndDeletedAreStepsOfTheGeneralBase)
{
    ASSERT_EQ(cli({s("--yes"), s("cycle"), s("save"), s("--day"), day, s("--number"), s("7")}).exitCode, 0);
    ASSERT_EQ(cli({s("--yes"), s("cycle"), s("delete"), s("--number"), s("7")}).exitCode, 0);
    // Both steps appear in the history. The first undo brings back the deleted day, and the second
    // removes the saved one, leaving no cycle days.
    const CliRun history = cli({s("history")});
    EXPECT_TRUE(history.out.contains(s("День цикла 7 сохранён"))) << history.out.toStdString();
    EXPECT_TRUE(history.out.contains(s("День цикла 7 удалён"))) << history.out.toStdString();
    const CliRun undo = cli({s("undo")});
    ASSERT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    EXPECT_TRUE(cli({s("cycle"), s("list")}).out.contains(s("7\t"))) << "the deleted day is back";
    ASSERT_EQ(cli({s("undo")}).exitCode, 0);
    EXPECT_TRUE(cli({s("cycle"), s("list")}).err.contains(s("Дней цикла не сохранено")));
}

TEST_F(HardFilesTest, ARestorePutsAGoodCopyOverADamagedGeneralBase)
{
    const CliRun backup = cli({s("backup")});
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    const QString copy =
        folder.path() + s("/base/backup/data-") + QDate::currentDate().toString(Qt::ISODate) + s(".bcs");
    const QByteArray good = bytesOf(general());
    // A truncated file, an empty file and 8192 identical bytes.
    const struct
    {
        const char *name;
        QByteArray content;
    } damages[] = {
        {"cut short", good.left(good.size() / 2)},
        {"empty", QByteArray()},
        {"random", QByteArray(8192, '\x5a')},
    };
    for (const auto &d : damages) {
        SCOPED_TRACE(d.name);
        writeBytes(general(), d.content);
        const CliRun run = cli({s("--yes"), s("restore"), copy});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(soundBase(general()));
        EXPECT_TRUE(run.err.contains(s("Общая база была повреждена; она сохранена как"))) << run.err.toStdString();
        // QDir::Time lists the newest first, so the first entry is this round's copy of the
        // damaged base. All copies are removed so the next round finds only its own.
        const QStringList aside =
            QDir(folder.path() + s("/base/backup")).entryList({s("data-damaged-*.bcs")}, QDir::Files, QDir::Time);
        ASSERT_FALSE(aside.isEmpty());
        EXPECT_EQ(bytesOf(folder.path() + s("/base/backup/") + aside.first()), d.content);
        for (const QString &file : aside)
            QFile::remove(folder.path() + s("/base/backup/") + file);
    }
}

TEST_F(HardFilesTest, LeftOversOfWritersThatNoLongerRunAreClearedWhenTheFolderIsNextUsed)
{
    // A process that has already finished, so its pid serves as a writer that no longer runs. The
    // test's own pid stands for a living writer.
    QProcess ended;
    ended.start(s("true"));
    ASSERT_TRUE(ended.waitForFinished());
    const QString dead = QString::number(ended.processId());
    const QString living = QString::number(QCoreApplication::applicationPid());
    const QString base = folder.path() + s("/base");
    ASSERT_TRUE(QDir().mkpath(base + s("/backup")));
    ASSERT_TRUE(QDir().mkpath(dayFolder() + s("/menu")));
    const QStringList left{base + s("/data.bcs.") + dead + s("-0123abcd.new"),
                           base + s("/data.bcs.") + dead + s("-0123abcd.new-journal"),
                           base + s("/backup/data-2025-03-05.bcs.") + dead + s("-0123abcd.new"),
                           dayFolder() + s("/menu/Меню.html.") + dead + s("-0123abcd.tmp")};
    const QString stillWritten = dayFolder() + s("/menu/Меню.html.") + living + s("-0123abcd.tmp");
    // A day copy a killed "day create --from-cycle" was filling, and its lock file.
    const QStringList alsoLeft{dayFolder() + s("/data.bcs.") + dead + s("-0123abcd.tmp"),
                               dayFolder() + s("/data.bcs.") + dead + s("-0123abcd.tmp.lock")};
    for (const QString &file : left + alsoLeft + QStringList{stillWritten})
        writeBytes(file, "x");
    // The scratch folder of a killed vedorin-cli in the temporary folder.
    QTemporaryDir temporary;
    // A scratch folder of a vedorin-cli that has ended. It is cleared by the run that uses this
    // TMPDIR.
    const QString scratch = temporary.path() + s("/vedorin-cli-") + dead + s("-AbC123");
    ASSERT_TRUE(QDir().mkpath(scratch));
    const QString aside = base + s("/.deleting-01.03.2025-") + dead;
    ASSERT_TRUE(QDir().mkpath(aside + s("/menu")));
    // A day name that links outside. The purge must report it by name and leave the link in place.
    ASSERT_TRUE(QFile::link(outside.path(), base + s("/02.03.2025")));

    ASSERT_EQ(cli({s("recalc")}).exitCode, 0);
    ASSERT_EQ(cli({s("recalc"), s("--day"), day}).exitCode, 0);
    ASSERT_EQ(cli({s("backup")}).exitCode, 0);
    ASSERT_EQ(cli({s("set-organization"), s("Школа")}, {s("TMPDIR=") + temporary.path()}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(scratch));
    for (const QString &file : alsoLeft)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    // Purges before 04.03.2025, which removes the .deleting-* folder of the ended writer and keeps
    // the fixture's day sound.
    const CliRun purge = cli({s("--yes"), s("day"), s("purge-before"), s("04.03.2025")});
    ASSERT_EQ(purge.exitCode, 0) << purge.err.toStdString();
    for (const QString &file : left)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(stillWritten)) << "a living writer's file is its own";
    EXPECT_FALSE(QFileInfo::exists(aside));
    EXPECT_TRUE(purge.err.contains(s("02.03.2025 — ссылка на другое место"))) << purge.err.toStdString();
    EXPECT_TRUE(QFileInfo(base + s("/02.03.2025")).isSymLink());
    EXPECT_TRUE(soundBase(dayFolder() + s("/data.bcs")));
}

// A writer killed between making its replacement lock and writing its name
// leaves the file empty; once nobody holds it, the next writer takes it over.
// An empty one another program still holds is waited for, then refused.
TEST_F(HardFilesTest, AnEmptyReplacementLockOfAKilledWriterIsTakenOver)
{
    // An empty replacement lock, as a writer leaves it when it is killed before writing its name.
    const QString lock = ReplaceLock::lockPath(dayFolder() + s("/data.bcs"));
    writeBytes(lock, "");
    QProcess holder;
    // flock's --close closes the locked descriptor in sleep, so only flock holds the lock; the 300
    // ms wait lets it take the lock first.
    holder.start(s("flock"), {s("--close"), lock, s("sleep"), s("20")}); // the lock stays with flock itself
    ASSERT_TRUE(holder.waitForStarted());
    QThread::msleep(300);
    // Held by a live process, the empty lock is waited for and refused with code 1. Once flock is
    // killed, the next run takes the lock over, succeeds and removes the lock file.
    const CliRun held = cli({s("--yes"), s("day"), s("create"), day});
    EXPECT_EQ(held.exitCode, 1) << held.err.toStdString();
    holder.kill();
    holder.waitForFinished();

    const CliRun run = cli({s("--yes"), s("day"), s("create"), day});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_TRUE(soundBase(dayFolder() + s("/data.bcs")));
}
