// vedorin-cli run the way people run it: piped into head, killed halfway,
// with the window holding a base, with mistyped arguments.
#include "CliProcess.h"
#include "SoundBase.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/store/BaseFile.h"
#include "core/store/BaseLock.h"
#include "core/store/Database.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using Strings = QStringList;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class CliSafetyTest : public ::testing::Test
{
protected:
    void SetUp() override { folder.makeTinyBase(); }

    // With closedStderr the child is started here instead of through runCli, and its stderr read
    // end is closed right after start, so every progress line it writes finds no reader, as with a
    // pipe into head.
    CliRun cli(const Strings &args, bool closedStderr = false)
    {
        if (!closedStderr)
            return runCli(folder.path(), args);
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(s(VEDORIN_CLI_PATH), args);
        process.waitForStarted();
        process.closeReadChannel(QProcess::StandardError);
        process.waitForFinished(60000);
        // A crash or kill is reported as exit code -1; stderr is returned empty because it was
        // never read.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString()};
    }

    Paths paths() const { return Paths(folder.path()); }

    TestFolder folder;
};

TEST_F(CliSafetyTest, MistypedArgumentsGetTheUsageAndChangeNothing)
{
    // Empty arguments, missing ones and extra ones must all get exit code 2 and the usage text.
    const Strings cases[] = {
        {s("recalc"), s("--kind"), QString()},
        {s("init"), QString()},
        {s("init"), s("a"), s("b")},
        {s("demo"), QString()},
        {s("restore")},
        {s("backup"), s("now")},
    };
    for (const Strings &args : cases) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(s("Использование: vedorin-cli"))) << run.err.toStdString();
    }
    // Six flags and nothing after them.
    const CliRun steps = cli({s("recalc"), s("--steps"), s("111101\n")});
    EXPECT_NE(steps.exitCode, 0);
    EXPECT_TRUE(steps.err.contains(s("Неверные шаги пересчёта"))) << steps.err.toStdString();
    // The base and its history, as the fixture's own commands left them.
    EXPECT_EQ(QDir(paths().baseFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (Strings{s("data.bcs"), s("data.bcs.undo")}));
    EXPECT_FALSE(QFileInfo::exists(folder.path() + s("/base/dataDemo.bcs")));
}

TEST_F(CliSafetyTest, AnOptionGivenTwiceIsRefusedBeforeAnythingIsMade)
{
    const QString d = s("05.03.2025");
    // One case per command, each with one option repeated; the checks below show each is refused
    // before any work.
    const Strings cases[] = {
        {s("day"), s("create"), d, s("--from-cycle"), s("--from-cycle")},
        {s("--yes"), s("--yes"), s("day"), s("create"), d},
        {s("--start-folder"), s("."), s("--start-folder"), s("."), s("day"), s("create"), d},
        {s("recalc"), s("--kind"), s("Завтрак"), s("--kind"), s("Обед")},
        {s("recalc"), s("--steps"), s("111101"), s("--steps"), s("111101")},
        {s("cycle"), s("save"), s("--day"), d, s("--number"), s("1"), s("--number"), s("2")},
        {s("cycle"), s("delete"), s("--number"), s("1"), s("--number"), s("1")},
        {s("calendar"), s("set"), s("--start"), d, s("--week"), s("5"), s("--week"), s("6")},
        {s("calendar"), s("holiday"), s("--from"), d, s("--to"), d, s("--delete"), s("--delete")},
        {s("food"), s("--year"), s("2025"), s("--days"), s("--days")},
        {s("food"), s("--year"), s("2025"), s("--out"), s("a"), s("--out"), s("b")},
        {s("ration"), s("--from"), d, s("--to"), d, s("--out"), s("a"), s("--out"), s("b")},
        {s("children"), s("--day"), d, s("--kind"), s("Завтрак"), s("--count"), s("1"), s("--count"), s("2")},
        {s("documents"), s("--day"), d, s("--day"), d, s("--kind"), s("Завтрак")},
        {s("cards"), s("--date"), d, s("--kind"), s("Завтрак"), s("--section"), s("Каши"), s("--all"), s("--all")},
        {s("pdf"), s("--day"), d, s("--kind"), s("Завтрак"), s("--document"), s("menu"), s("--document"), s("menu")},
        {s("publish"), s("--day"), d, s("--kind"), s("Завтрак"), s("--withdraw"), s("--withdraw")},
        {s("site-menu"), s("--day"), d, s("--out"), s("a"), s("--out"), s("a")},
        {s("nutrition"), s("--day"), d, s("--day"), d},
        {s("history"), s("--day"), d, s("--day"), d},
        {s("undo"), s("--day"), d, s("--day"), d},
        {s("redo"), s("--day"), d, s("--day"), d},
        {s("backup"), s("--yes"), s("--yes")},
        {s("restore"), s("--yes"), s("x"), s("--yes")},
        {s("init"), s("--yes"), s("--yes")},
        {s("demo"), s("--yes"), s("--yes")},
        {s("set-organization"), s("Школа"), s("--yes"), s("--yes")},
    };
    // The start folder's listing, compared afterwards to prove no file or folder was created.
    const Strings before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const Strings &args : cases) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        // Exit code 2, a message naming the option, and nothing on stdout.
        EXPECT_TRUE(run.err.startsWith(s("Параметр --")) && run.err.contains(s(" указан дважды")))
            << args.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir(paths().baseFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (Strings{s("data.bcs"), s("data.bcs.undo")}));
}

TEST_F(CliSafetyTest, NamesFromABaseOrAHistoryReachTheTerminalWithoutControlCharacters)
{
    // A dish, and so a cycle day and a step, named with a title-setting OSC, a
    // screen clear and a C1 CSI.
    const QString hostile = s("Каша\x1b]0;pwned\x07\x1b[2J\u009b31m");
    {
        // Each session lives in its own block, so it is closed before the next CLI call opens the
        // same base.
        SilentDialogue quiet;
        Session general(folder.path(), quiet);
        general.openBase(QString());
        general.tables().writeCell(TableName{TableNames::dishTable(s("Завтрак"), s("Каши"))}, ColumnName{s("Название")},
                                   s("1"), hostile);
    }
    // Creating the day copies the dish, name included, into the day base.
    ASSERT_EQ(cli({s("day"), s("create"), s("05.03.2025")}).exitCode, 0);
    {
        SilentDialogue quiet;
        Session day(folder.path(), quiet);
        // The dish is chosen so that saving the cycle day has a dish to store.
        day.openBase(s("05.03.2025"));
        day.tables().writeCell(TableName{TableNames::dishTable(s("Завтрак"), s("Каши"))}, ColumnName{s("Выбор")},
                               s("1"), s("1"));
    }
    ASSERT_EQ(cli({s("cycle"), s("save"), s("--day"), s("05.03.2025"), s("--number"), s("1")}).exitCode, 0);
    // The general base's history names its step the same way.
    sqlite3 *history = nullptr;
    sqlite3_stmt *rename = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(paths().generalBase() + s(".undo")).constData(), &history), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(history, "UPDATE step SET name = ?1", -1, &rename, nullptr), SQLITE_OK);
    const QByteArray name = hostile.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the bind returns.
    sqlite3_bind_text(rename, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(rename), SQLITE_DONE);
    sqlite3_finalize(rename);
    sqlite3_close(history);
    const Strings runs[] = {{s("cycle"), s("list")},
                            {s("history")},
                            {s("undo")},
                            {s("redo")},
                            {s("nutrition"), s("--day"), s("05.03.2025")}};
    for (const Strings &args : runs) {
        const CliRun run = cli(args);
        const QString both = run.out + run.err;
        // Every printed character must be a newline, a tab or something outside the Other_Control
        // category.
        for (const QChar c : both)
            EXPECT_TRUE(c == u'\n' || c == u'\t' || c.category() != QChar::Other_Control)
                << args.join(' ').toStdString() << " printed U+" << QString::number(c.unicode(), 16).toStdString();
    }
    // Only the control characters are dropped; the visible rest of the name is still printed in
    // order.
    EXPECT_TRUE(cli({s("cycle"), s("list")}).out.contains(s("Каша]0;pwned[2J31m")));
}

TEST_F(CliSafetyTest, AFolderNameThatCannotBeUsedIsRefusedWithTheReason)
{
    // Bytes that are no UTF-8: never written under another name.
    QProcess shell;
    shell.setWorkingDirectory(folder.path());
    // The shell passes the program's path as $0, and printf builds a folder name whose bytes are
    // not UTF-8.
    shell.start(s("/bin/sh"),
                {s("-c"), s("exec \"$0\" food --year 2025 --out \"$(printf 'out\\377\\376')\""), s(VEDORIN_CLI_PATH)});
    ASSERT_TRUE(shell.waitForFinished(60000));
    // Exit code 2, a message about the encoding, and no entry starting with "out" was made.
    EXPECT_EQ(shell.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(shell.readAllStandardError()).contains(s("не в кодировке UTF-8")));
    EXPECT_EQ(QDir(folder.path()).entryList({s("out*")}, QDir::AllEntries), Strings());

    ASSERT_EQ(cli({s("day"), s("create"), s("05.03.2025")}).exitCode, 0);
    {
        SilentDialogue quiet;
        Session day(folder.path(), quiet);
        day.openBase(s("05.03.2025"));
        // A chosen dish, so site-menu has something to write.
        day.tables().writeCell(TableName{TableNames::dishTable(s("Завтрак"), s("Каши"))}, ColumnName{s("Выбор")},
                               s("1"), s("1"));
    }
    // A plain file named "taken" stands where the first case wants a folder.
    QFile file(folder.path() + s("/taken"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct
    {
        QString out;
        const char *why;
    } cases[] = {{s("taken/site"), "на этом месте лежит файл"},
                 {s("a").repeated(300) + s("/site"), "имя файла слишком длинное"}};
    for (const auto &c : cases) {
        const CliRun run = cli({s("site-menu"), s("--day"), s("05.03.2025"), s("--out"), c.out});
        EXPECT_EQ(run.exitCode, 1);
        // Each refusal gives exit code 1, the general message and the specific reason.
        EXPECT_TRUE(run.err.contains(s("Не удалось создать папку")) && run.err.contains(s(c.why)))
            << run.err.toStdString();
    }
}

TEST_F(CliSafetyTest, AReaderThatGoesAwayNeverCancelsTheRecalculation)
{
    {
        SilentDialogue quiet;
        Session session(folder.path(), quiet);
        session.openBase(QString());
        // The pending flag is set in a closed scope, so the CLI later finds it set.
        session.requireWholeRecalculation();
    }
    // recalc 2>&1 | head -1: the progress lines find nobody reading them.
    const CliRun run = cli({s("recalc")}, true);
    EXPECT_EQ(run.exitCode, 0);
    SilentDialogue quiet;
    Session session(folder.path(), quiet);
    session.openBase(QString());
    // The flag is cleared only if the recalculation committed despite the failed writes.
    EXPECT_FALSE(session.pendingRecalculation()) << "the recalculation was rolled back";
}

// The window has the day open: the command line neither replaces nor deletes
// it, and says which program holds it.
TEST_F(CliSafetyTest, ADayBaseAnotherProgramHoldsIsNeitherReplacedNorDeleted)
{
    // Two days: one to be locked, and one to copy from and to purge before.
    ASSERT_EQ(cli({s("day"), s("create"), s("04.03.2025")}).exitCode, 0);
    ASSERT_EQ(cli({s("day"), s("create"), s("05.03.2025")}).exitCode, 0);
    const QString day = paths().dayBase(s("04.03.2025"));
    const QDateTime written = QFileInfo(day).lastModified();
    // The test process itself holds the lock on the day file, playing the window.
    BaseLock window;
    window.hold(day);

    // Recreating, copying over and purging the locked day must each fail.
    for (const Strings &args : {Strings{s("--yes"), s("day"), s("create"), s("04.03.2025")},
                                Strings{s("--yes"), s("day"), s("copy"), s("05.03.2025"), s("04.03.2025")},
                                Strings{s("--yes"), s("day"), s("purge-before"), s("05.03.2025")}}) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(s("Меню на 04.03.2025 открыто в другой программе ("))) << run.err.toStdString();
        // The message names the holder's process id, which here is the test's own.
        EXPECT_TRUE(run.err.contains(s("процесс %1").arg(QCoreApplication::applicationPid()))) << run.err.toStdString();
        EXPECT_TRUE(soundBase(day));
        // The file is still a sound base with the same modification time.
        EXPECT_EQ(QFileInfo(day).lastModified(), written);
    }

    window.release();
    // Once the lock is released, the same purge goes ahead and deletes the day.
    EXPECT_EQ(cli({s("--yes"), s("day"), s("purge-before"), s("05.03.2025")}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(day));
}

TEST_F(CliSafetyTest, BackupAndRestoreOfTheGeneralBase)
{
    const QString general = paths().generalBase();
    const CliRun backup = cli({s("backup")});
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    // The backup's name carries today's date in ISO form, under the base folder's backup folder.
    const QString copy =
        paths().baseFolder() + s("/backup/data-") + QDate::currentDate().toString(Qt::ISODate) + s(".bcs");
    EXPECT_TRUE(backup.out.contains(QDir::toNativeSeparators(copy)));
    ASSERT_TRUE(soundBase(copy));

    // A kind added after the copy: restoring the copy takes it away again.
    {
        SilentDialogue quiet;
        Session session(folder.path(), quiet);
        session.openBase(QString());
        // A third kind is added after the backup, so a successful restore must remove it.
        session.db().exec(s("INSERT INTO \"Razdel\" (\"Вид меню\") VALUES ('Ужин')"));
    }
    // Without --yes the question is answered no, and nothing is restored.
    EXPECT_EQ(cli({s("restore"), copy}).exitCode, 1) << "asked, answered Нет";
    {
        // While the general base is locked, restore is refused with the reason.
        BaseLock window;
        window.hold(general);
        const CliRun held = cli({s("--yes"), s("restore"), copy});
        EXPECT_EQ(held.exitCode, 1);
        EXPECT_TRUE(held.err.contains(s("открыта в другой программе"))) << held.err.toStdString();
    }
    // A folder instead of a base file is refused with exit code 1.
    const CliRun junk = cli({s("--yes"), s("restore"), folder.path() + s("/base")});
    EXPECT_EQ(junk.exitCode, 1);

    const CliRun restore = cli({s("--yes"), s("restore"), copy});
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    SilentDialogue quiet;
    Session session(folder.path(), quiet);
    session.openBase(QString());
    // The restored base has only the two kinds the backup held.
    EXPECT_EQ(session.kinds(), (Strings{s("Завтрак"), s("Обед")}));
    // The base as it was before the restore was kept as a copy too.
    const Strings copies = QDir(paths().baseFolder() + s("/backup")).entryList(QDir::Files);
    // Two copies: the first backup and the one restore made of the replaced base.
    EXPECT_EQ(copies.size(), 2) << copies.join(' ').toStdString();
}

// A child killed at any moment while it replaces a day or builds the demo
// base leaves the old base or the new one, never none and never half of one.
TEST_F(CliSafetyTest, AKilledCommandLeavesTheOldOrTheNewBase)
{
    // An existing day, so every killed re-creation has an old base to fall back on.
    ASSERT_EQ(cli({s("day"), s("create"), s("05.03.2025")}).exitCode, 0);
    const QString day = s("05.03.2025");
    // A fixed seed makes the kill times the same on every run.
    QRandomGenerator random(20250305);
    for (int round = 0; round < 12; ++round) {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(s(VEDORIN_CLI_PATH), {s("--yes"), s("day"), s("create"), day});
        ASSERT_TRUE(process.waitForStarted());
        // Killed 5 to 90 ms after start, at a different point of the work each round.
        QThread::usleep(random.bounded(5000, 90000));
        process.kill();
        process.waitForFinished();
        SilentDialogue quiet;
        Session session(folder.path(), quiet);
        // The day must always open with its two kinds and pass the soundness check.
        ASSERT_NO_THROW(session.openBase(day)) << "round " << round;
        EXPECT_EQ(session.kinds().size(), 2);
        session.close();
        EXPECT_TRUE(soundBase(paths().dayBase(day)));
    }

    const QString demo = paths().baseFolder() + s("/dataDemo.bcs");
    for (int round = 0; round < 12; ++round) {
        // Removed first, so each round builds the demo base from nothing.
        QFile::remove(demo);
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(s(VEDORIN_CLI_PATH), {s("demo")});
        ASSERT_TRUE(process.waitForStarted());
        QThread::usleep(random.bounded(10000, 200000));
        process.kill();
        process.waitForFinished();
        // The demo base is there whole, or not at all and data.bcs is the general base.
        if (QFileInfo::exists(demo)) {
            EXPECT_TRUE(soundBase(demo)) << "round " << round;
            SilentDialogue quiet;
            Session built(folder.path(), quiet);
            built.openBaseFile(demo);
            EXPECT_EQ(built.kinds().size(), 3) << "a demo base cut short, round " << round;
        }
        SilentDialogue quiet;
        Session session(folder.path(), quiet);
        // The general base must open after every kill.
        ASSERT_NO_THROW(session.openBase(QString())) << "round " << round;
        // Nothing blocks making the demo base again.
        if (!QFileInfo::exists(demo)) {
            // When the demo base is missing, a fresh demo run must succeed, so a killed run left
            // nothing in its way.
            const CliRun again = cli({s("demo")});
            EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
        }
    }
}

} // namespace
