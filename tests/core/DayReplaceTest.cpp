// Replacing a day is one step however it is stopped: a journal a killed writer
// left is played back into the old day before the new one goes in, and a day
// made from the cycle appears filled or not at all — killed, on a full disk
// or asked twice.
#include "BaseDump.h"
#include "CliProcess.h"
#include "SmallDisk.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/calendar/MealCalendar.h"
#include "core/cycle/CycleDays.h"
#include "core/store/Paths.h"
#include "core/store/TableNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kKind = s("Завтрак");
const QString kSection = s("Каши");
// Monday 13.01.2025 is cycle day 1 (Каша овсяная), Tuesday day 2 (Каша манная).
const QString kCycleDay = s("14.01.2025");

QProcess *startCli(const QString &folder, const QStringList &args, const QStringList &environment)
{
    auto *process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(s("LD_PRELOAD"), s(SLOW_SYNC_PATH));
    env.insert(s("ASAN_OPTIONS"), env.value(s("ASAN_OPTIONS")) + s(":verify_asan_link_order=0:detect_leaks=0"));
    for (const QString &variable : environment)
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(folder);
    process->start(s(VEDORIN_CLI_PATH), args);
    process->waitForStarted();
    return process;
}

class DayReplaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeTinyBase();
        SilentDialogue quiet;
        Session general(folder.path(), quiet);
        general.openBase(QString());
        for (const char *dish : {"1", "2"}) {
            choose(general, s(dish), s("1"));
            ASSERT_EQ(CycleDays(general).save(QString::fromLatin1(dish).toInt()), CycleDays::Outcome::Done);
            choose(general, s(dish), s("0"));
        }
        ASSERT_TRUE(MealCalendar(general).set(QDate(2025, 1, 13), 5, 0));
    }

    static void choose(Session &session, const QString &id, const QString &chosen)
    {
        session.tables().writeCell(TableName{TableNames::dishTable(kKind, kSection)}, ColumnName{s("Выбор")}, id,
                                   chosen);
    }
    CliRun cli(const QStringList &args) { return runCli(folder.path(), args); }
    QString dayBase(const QString &day) const { return Paths(folder.path()).dayBase(day); }
    std::string dump(const QString &day)
    {
        SilentDialogue quiet;
        Session session(folder.path(), quiet);
        session.openBase(day);
        return dumpBase(session.db());
    }
    // "1" when the dish is chosen in the day; empty when there is no day.
    // Read without writing anything, so a full disk does not stop it.
    QString chosenIn(const QString &day, const QString &id)
    {
        if (!QFileInfo::exists(dayBase(day)))
            return QString();
        sqlite3 *db = nullptr;
        sqlite3_stmt *stmt = nullptr;
        QString chosen = s("unreadable");
        const QByteArray sql =
            (s("SELECT \"Выбор\" FROM \"") + TableNames::dishTable(kKind, kSection) + s("\" WHERE id = ") + id)
                .toUtf8();
        if (sqlite3_open_v2(QFile::encodeName(dayBase(day)).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            chosen = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return chosen;
    }
    // Files a killed or failed run left in the day folder.
    QStringList leftOvers(const QString &day) const
    {
        return QDir(Paths(folder.path()).dayFolder(day))
            .entryList({s("*.tmp*"), s("*.new*")}, QDir::Files | QDir::Hidden);
    }

    TestFolder folder;
};

// A writer of the day killed mid-transaction after part of its pages reached
// the file: the journal beside the day is hot.
void killWriterMidTransaction(const QString &base)
{
    const QString script = s("import os, sqlite3, sys\n"
                             "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                             "c.execute('PRAGMA cache_size=1')\n"
                             "c.execute('BEGIN')\n"
                             "c.execute('UPDATE \"%1\" SET \"Выбор\" = \\'1\\'')\n"
                             "c.execute('CREATE TABLE junk(x)')\n"
                             "c.execute('INSERT INTO junk WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                             "FROM n WHERE i < 3000) SELECT zeroblob(1000) FROM n')\n"
                             "os._exit(0)\n")
                               .arg(TableNames::dishTable(kKind, kSection));
    ASSERT_EQ(QProcess::execute(s("/usr/bin/python3"), {s("-c"), script, base}), 0);
    ASSERT_GT(QFileInfo(base + s("-journal")).size(), 0);
}

} // namespace

TEST_F(DayReplaceTest, AHotJournalGoesBackIntoTheOldDayBeforeTheNewDayIsPutInPlace)
{
    const QString from = s("05.03.2025");
    const QString to = s("06.03.2025");
    ASSERT_EQ(cli({s("day"), s("create"), from}).exitCode, 0);
    ASSERT_EQ(cli({s("day"), s("create"), to}).exitCode, 0);
    const std::string before = dump(to);
    killWriterMidTransaction(dayBase(to));

    // Killed the moment the old day's journal is gone: the old day is whole.
    std::unique_ptr<QProcess> killed(
        startCli(folder.path(), {s("--yes"), s("day"), s("copy"), from, to},
                 {s("SLOW_SYNC_MICROSECONDS=0"), s("KILL_AFTER_UNLINK=/") + to + s("/data.bcs-journal")}));
    ASSERT_TRUE(killed->waitForFinished(60000));
    EXPECT_EQ(killed->exitStatus(), QProcess::CrashExit) << "the journal was never deleted";
    EXPECT_EQ(dump(to), before);

    // The same again without a kill, on a hot journal once more: the copy.
    killWriterMidTransaction(dayBase(to));
    const CliRun copied = cli({s("--yes"), s("day"), s("copy"), from, to});
    ASSERT_EQ(copied.exitCode, 0) << copied.err.toStdString();
    EXPECT_EQ(dump(to), dump(from));
}

TEST_F(DayReplaceTest, ADayFromTheCycleIsMadeFilledOrNotAtAllWhenKilled)
{
    const QStringList args = {s("day"), s("create"), kCycleDay, s("--from-cycle")};
    QElapsedTimer whole;
    whole.start();
    std::unique_ptr<QProcess> full(startCli(folder.path(), args, {}));
    ASSERT_TRUE(full->waitForFinished(60000));
    ASSERT_EQ(full->exitCode(), 0) << full->readAllStandardError().toStdString();
    const qint64 span = whole.elapsed();
    constexpr int kMoments = 16;
    for (int moment = 0; moment <= kMoments; ++moment) {
        QDir(Paths(folder.path()).dayFolder(kCycleDay)).removeRecursively();
        std::unique_ptr<QProcess> killed(startCli(folder.path(), args, {}));
        QThread::msleep(span * moment / kMoments);
        killed->kill();
        killed->waitForFinished(60000);
        const QString chosen = chosenIn(kCycleDay, s("2"));
        EXPECT_TRUE(chosen.isEmpty() || chosen == s("1")) << "killed at " << moment << ": a day made but not filled";
        // Whatever was left, asking again without --yes makes the day.
        if (chosen.isEmpty()) {
            const CliRun again = cli(args);
            EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
            EXPECT_EQ(chosenIn(kCycleDay, s("2")), s("1"));
            EXPECT_EQ(leftOvers(kCycleDay), QStringList());
        }
    }
}

TEST_F(DayReplaceTest, ADayFromTheCycleOnAFullDiskIsNotMadeAndNeverSaidDone)
{
    const QString day = Paths(folder.path()).dayFolder(kCycleDay);
    SmallDisk disk(day, s("2m"));
    REQUIRE_SMALL_DISK(disk);
    const qint64 baseSize = QFileInfo(Paths(folder.path()).generalBase()).size();
    constexpr int kLevels = 8;
    for (int level = 0; level <= kLevels; ++level) {
        for (const QString &f : QDir(day).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(day).filePath(f));
        disk.fillLeaving(baseSize * 2 * level / kLevels);
        const CliRun run = cli({s("day"), s("create"), kCycleDay, s("--from-cycle")});
        const QString chosen = chosenIn(kCycleDay, s("2"));
        if (run.exitCode == 0) {
            EXPECT_EQ(chosen, s("1")) << "level " << level;
            continue;
        }
        EXPECT_TRUE(chosen.isEmpty()) << "level " << level << ": " << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(s("Готово"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(s("нет места"))) << run.err.toStdString();
        EXPECT_EQ(QDir(day).entryList(QDir::Files | QDir::Hidden), QStringList{s("filler")}) << "level " << level;
    }
}
