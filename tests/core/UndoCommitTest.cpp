// The base and its history commit as one: killed at any moment, undo, redo
// and a recorded command leave the base exactly as the history says; a copy
// of another base put in place, a crafted history, a base left in WAL mode
// and a full disk never make the history lie.
#include "BaseDump.h"
#include "CliProcess.h"
#include "FileBytes.h"
#include "SmallDisk.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/calc/CellEditing.h"
#include "core/history/BaseHistory.h"
#include "core/store/Paths.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/UndoHistory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace {

// Decodes a literal as UTF-8, for the Cyrillic names and expected messages.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The day the fixture creates. kOtherDay is made only by the test that needs a second day's base.
const QString kDay = s("05.03.2025");
const QString kOtherDay = s("06.03.2025");
const QString kKind = s("Завтрак");
const QString kSection = s("Каши");

// Runs a statement through its own SQLite connection, as another tool would. An ASSERT failure
// here returns only from this helper, not from the test.
void sql(const QString &path, const QString &statement)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A price and a portion count changed by another SQLite tool: a
// recalculation then has something to do.
QString foreignChange(const QString &price)
{
    // Changes the marked-up price of gram row 1 and the portion count of every dish, in the tables
    // named for kKind and kSection.
    return s("UPDATE ") + sqlName(TableNames::gramTable(kKind, kSection)) + s(" SET \"Цена с наценкой\" = '") + price +
           s("' WHERE id = 1; UPDATE ") + sqlName(TableNames::dishTable(kKind, kSection)) + s(" SET \"Порций\" = '7'");
}

class UndoCommitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test starts with the tiny base and one day base for kDay, made through the command
        // line.
        folder.makeTinyBase();
        ASSERT_EQ(cli({s("day"), s("create"), kDay}).exitCode, 0);
    }

    // Runs the command-line program in the test folder.
    CliRun cli(const QStringList &args) { return runCli(folder.path(), args); }
    // Path of a day's base as Paths computes it.
    QString dayBase(const QString &day = kDay) { return Paths(folder.path()).dayBase(day); }

    // Works on the open day and closes it again, so the command line may take it.
    template <class Look> auto onDay(Look look)
    {
        ScriptedDialogue dialogue;
        Session session(folder.path(), dialogue);
        session.openBase(kDay);
        BaseHistory history(session);
        return look(session, history, dialogue);
    }
    // The whole day base as text, compared between states.
    std::string dump()
    {
        return onDay([](Session &session, BaseHistory &, ScriptedDialogue &) { return dumpBase(session.db()); });
    }
    // The steps done, oldest first, as one key.
    static QString doneSteps(BaseHistory &history)
    {
        // prepend reverses the order entries() gives, which is how the key comes out oldest first.
        // Undone entries are skipped, so the key names exactly the state the base should be in.
        QStringList names;
        for (const HistoryEntry &entry : history.entries())
            if (!entry.undone)
                names.prepend(entry.name);
        return names.join(u'|');
    }

    TestFolder folder;
};

// The base and its history as files, to start each killed run from.
class Snapshot
{
public:
    // Reads the base and its history as bytes when constructed, so later commands cannot change
    // the saved copy.
    explicit Snapshot(const QString &base) : m_base(base)
    {
        m_bytes = bytesOf(base);
        m_history = bytesOf(UndoHistory::pathFor(base));
    }
    void restore() const
    {
        // Every file named as the base plus at least one more character is removed, except the
        // history, which is written back below.
        const QDir folder = QFileInfo(m_base).dir();
        // Journals a killed run left; the base keeps its inode.
        for (const QString &left : folder.entryList({QFileInfo(m_base).fileName() + s("?*")}, QDir::Files))
            if (folder.filePath(left) != UndoHistory::pathFor(m_base))
                QFile::remove(folder.filePath(left));
        // Bytes are written into the existing files, so the base keeps its inode.
        writeBytes(m_base, m_bytes);
        writeBytes(UndoHistory::pathFor(m_base), m_history);
    }

private:
    QString m_base;
    QByteArray m_bytes;
    QByteArray m_history;
};

// Starts the program with SLOW_SYNC_PATH preloaded, so the run is slowed and the kills below fall
// inside it. The caller owns the process. ASAN_OPTIONS are extended so a sanitized build accepts
// the preload and reports no leaks from a killed process.
QProcess *startSlowed(const QString &folder, const QStringList &args)
{
    auto *process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(s("LD_PRELOAD"), s(SLOW_SYNC_PATH));
    env.insert(s("ASAN_OPTIONS"), env.value(s("ASAN_OPTIONS")) + s(":verify_asan_link_order=0:detect_leaks=0"));
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(folder);
    process->start(s(VEDORIN_CLI_PATH), args);
    process->waitForStarted();
    return process;
}

TEST_F(UndoCommitTest, AKillAtAnyMomentLeavesTheBaseAsTheHistorySays)
{
    // Maps each done-steps key to the base dump seen in that state. Any state a kill leaves must
    // be one of these.
    std::map<QString, std::string> states;
    const auto remember = [&] {
        onDay([&](Session &session, BaseHistory &history, ScriptedDialogue &) {
            states[doneSteps(history)] = dumpBase(session.db());
            return 0;
        });
    };
    const QStringList day = {s("--day"), kDay};
    const QStringList children = {s("children"), s("--day"), kDay, s("--kind"), kKind, s("--count")};
    // The foreign change comes first so the later recalc has work to do and records a step.
    sql(dayBase(), foreignChange(s("999")));
    remember();
    for (const char *count : {"100", "120"}) {
        ASSERT_EQ(cli(children + QStringList{s(count)}).exitCode, 0);
        remember();
    }
    ASSERT_EQ(cli(QStringList{s("recalc")} + day).exitCode, 0);
    remember();
    // Four states: no step yet, after each of the two counts, and after recalc.
    ASSERT_EQ(states.size(), 4u) << "each command made a step of its own";
    const Snapshot allDone(dayBase());
    // After this undo the recalc waits to be redone. A new count then makes a fifth state, three
    // counts with no recalc.
    ASSERT_EQ(cli(QStringList{s("undo")} + day).exitCode, 0);
    const Snapshot redoPending(dayBase());
    ASSERT_EQ(cli(children + QStringList{s("80")}).exitCode, 0);
    remember();
    ASSERT_EQ(states.size(), 5u);

    const struct
    {
        const Snapshot &from;
        QStringList args;
    } runs[] = {{redoPending, QStringList{s("undo")} + day},
                {redoPending, QStringList{s("redo")} + day},
                {redoPending, children + QStringList{s("80")}},
                {allDone, QStringList{s("undo")} + day}};
    const auto check = [&](const QString &what) {
        // After a kill, the history must name a remembered state and the base must match it. One
        // undo and one redo, and any redo left pending, must also land on remembered states.
        onDay([&](Session &session, BaseHistory &history, ScriptedDialogue &dialogue) {
            const QString done = doneSteps(history);
            const auto state = states.find(done);
            EXPECT_NE(state, states.end()) << what.toStdString() << ": the history names a state never made";
            if (state == states.end())
                return 0;
            EXPECT_EQ(dumpBase(session.db()), state->second) << what.toStdString();
            // undo gives false when nothing is left to undo, and the round trip is then skipped.
            if (history.undo()) {
                EXPECT_EQ(dumpBase(session.db()), states[doneSteps(history)]) << what.toStdString();
                EXPECT_TRUE(history.redo()) << dialogue.messages.join(u'\n').toStdString();
                EXPECT_EQ(dumpBase(session.db()), state->second) << what.toStdString();
            }
            // A redo that the killed run left pending must still apply.
            if (!history.nextRedoName().isEmpty()) {
                EXPECT_TRUE(history.redo()) << dialogue.messages.join(u'\n').toStdString();
                EXPECT_EQ(dumpBase(session.db()), states[doneSteps(history)]) << what.toStdString();
            }
            return 0;
        });
    };
    for (const auto &run : runs) {
        // How long the whole run takes, slowed; the kills fall across it.
        run.from.restore();
        QElapsedTimer whole;
        whole.start();
        // The full, unkilled run measures the span that the kill moments are spread over.
        std::unique_ptr<QProcess> full(startSlowed(folder.path(), run.args));
        ASSERT_TRUE(full->waitForFinished(60000));
        ASSERT_EQ(full->exitCode(), 0) << full->readAllStandardError().toStdString();
        const qint64 span = whole.elapsed();
        constexpr int kMoments = 16;
        // 17 moments from 0/16 to 16/16 of the span: a kill right after the start, one every
        // sixteenth, and one at the end.
        for (int moment = 0; moment <= kMoments; ++moment) {
            run.from.restore();
            std::unique_ptr<QProcess> killed(startSlowed(folder.path(), run.args));
            // With a span of 800 ms, moment 4 sleeps 200 ms before the kill.
            QThread::msleep(span * moment / kMoments);
            killed->kill();
            killed->waitForFinished(60000);
            check(run.args.join(u' ') + s(" killed at ") + QString::number(moment) + s("/") +
                  QString::number(kMoments));
        }
    }
}

TEST_F(UndoCommitTest, ACopyOfAnotherDayPutInPlaceIsFoundOut)
{
    ASSERT_EQ(cli({s("day"), s("create"), kOtherDay}).exitCode, 0);
    for (const QString &day : {kDay, kOtherDay}) {
        // Different prices make the two days' bases differ after recalc.
        sql(dayBase(day), foreignChange(day == kDay ? s("78,5") : s("99")));
        ASSERT_EQ(cli({s("recalc"), s("--day"), day}).exitCode, 0);
    }
    // The other day's file is written over kDay's base while kDay's history still describes the
    // old content.
    writeBytes(dayBase(), bytesOf(dayBase(kOtherDay)));
    const QByteArray copied = bytesOf(dayBase());
    const CliRun run = cli({s("undo"), s("--day"), kDay});
    // undo refuses with exit code 1 and leaves the copied bytes as they were.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(s("другая программа"))) << run.err.toStdString();
    EXPECT_EQ(bytesOf(dayBase()), copied);
}

TEST_F(UndoCommitTest, AForeignDatabaseInACraftedHistoryNeverBecomesTheDay)
{
    sql(dayBase(), foreignChange(s("999")));
    ASSERT_EQ(cli({s("recalc"), s("--day"), kDay}).exitCode, 0);
    const QString foreign = folder.path() + s("/foreign.db");
    // A valid SQLite file with none of a menu base's tables.
    sql(foreign, s("CREATE TABLE x(a); INSERT INTO x VALUES ('чужое')"));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(UndoHistory::pathFor(dayBase())).constData(), &db), SQLITE_OK);
        sqlite3_stmt *stmt = nullptr;
        // Each non-null before-image in the history is replaced with the foreign file; the change
        // count shows that exactly one step has one.
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE step SET before = ?1 WHERE before IS NOT NULL", -1, &stmt, nullptr),
                  SQLITE_OK);
        const QByteArray image = bytesOf(foreign);
        // SQLITE_TRANSIENT makes SQLite keep its own copy of the bytes.
        sqlite3_bind_blob(stmt, 1, image.constData(), int(image.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    const QByteArray day = bytesOf(dayBase());
    const CliRun run = cli({s("undo"), s("--day"), kDay});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(s("не является базой меню"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(s("База осталась без изменений"))) << run.err.toStdString();
    // The refused undo leaves the day's bytes unchanged.
    EXPECT_EQ(bytesOf(dayBase()), day);
}

TEST_F(UndoCommitTest, ABaseLeftInWalModeIsTakenBackToItsJournal)
{
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dayBase()).constData(), &db), SQLITE_OK);
        // With NO_CKPT_ON_CLOSE the change stays in the -wal file after close, so the base file
        // alone lacks it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, foreignChange(s("555")).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_TRUE(QFile::exists(dayBase() + s("-wal")));
    onDay([](Session &session, BaseHistory &history, ScriptedDialogue &dialogue) {
        // Opening the day must have switched it back to the delete journal mode.
        EXPECT_EQ(session.db().scalar(s("PRAGMA journal_mode")), s("delete"));
        const auto cell = [&] {
            return session.tables().readCell(TableName{TableNames::gramTable(kKind, kSection)},
                                             ColumnName{s("Цена с наценкой")}, s("1"));
        };
        EXPECT_EQ(cell(), s("555")) << "what waited in the WAL is in the base";
        // A change made through the program after the switch must undo and redo to the same dump.
        CellEditing(session).storeGramWeight(kKind, kSection, s("1"), s("1"), s("0,2"), s("0,35"));
        const std::string typed = dumpBase(session.db());
        EXPECT_TRUE(history.undo()) << dialogue.messages.join(u'\n').toStdString();
        EXPECT_NE(dumpBase(session.db()), typed);
        EXPECT_TRUE(history.redo()) << dialogue.messages.join(u'\n').toStdString();
        EXPECT_EQ(dumpBase(session.db()), typed);
        return 0;
    });
    // No -wal file is left after the session closes.
    EXPECT_FALSE(QFile::exists(dayBase() + s("-wal")));
}

// On a full disk an undo either happens with its history or not at all, and
// says which; the history is never deleted for want of room.
TEST_F(UndoCommitTest, AFullDiskNeitherLosesTheHistoryNorLiesAboutTheBase)
{
    const QString start = folder.path() + s("/disk");
    // Room for the base, its history and an undo's journals once freed.
    SmallDisk disk(start, s("4m"));
    REQUIRE_SMALL_DISK(disk);
    QDir().mkpath(start + s("/base"));
    // The general base is copied onto the small disk so the program run there finds it.
    ASSERT_TRUE(QFile::copy(Paths(folder.path()).generalBase(), Paths(start).generalBase()));
    ASSERT_EQ(runCli(start, {s("day"), s("create"), kDay}).exitCode, 0);
    const QString base = Paths(start).dayBase(kDay);
    sql(base, foreignChange(s("999")));
    ASSERT_EQ(runCli(start, {s("recalc"), s("--day"), kDay}).exitCode, 0);
    // From here the disk has no free room until the filler file is removed below.
    disk.fill();

    // Reading the day writes nothing, so a full disk does not stop it.
    CliRun run = runCli(start, {s("history"), s("--day"), kDay});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(s("Пересчет базы"))) << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(UndoHistory::pathFor(base)));
    const QByteArray before = bytesOf(base);
    run = runCli(start, {s("undo"), s("--day"), kDay});
    // Either outcome is allowed on a full disk. A refusal must say so and leave the base bytes
    // unchanged.
    if (run.exitCode != 0) {
        EXPECT_TRUE(run.err.contains(s("ничего не изменено")) || run.err.contains(s("База осталась без изменений")))
            << run.err.toStdString();
        EXPECT_EQ(bytesOf(base), before);
    }
    EXPECT_TRUE(QFile::exists(UndoHistory::pathFor(base)));
    // Frees the room that fill took, so the next commands can write.
    QFile::remove(start + s("/filler"));
    const QString listed = runCli(start, {s("history"), s("--day"), kDay}).out;
    // The history marks a step undone exactly when the undo succeeded.
    EXPECT_EQ(listed.contains(s("(отменён)")), run.exitCode == 0) << listed.toStdString();
    // With room back, the opposite command runs: redo after an undo that happened, undo after one
    // that was refused.
    run = runCli(start, {run.exitCode == 0 ? s("redo") : s("undo"), s("--day"), kDay});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// A history file that is no history is told about once, kept aside and
// begun anew; undo works again from the next step on.
TEST_F(UndoCommitTest, AHistoryOfRandomBytesIsBegunAnewOnceAndKeptAside)
{
    QByteArray noise(6000, '\0');
    // Fixed noise where byte i is (i * 131 + 7) mod 251; the first byte is 7, so the file does not
    // begin with SQLite's header.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 7) % 251);
    writeBytes(UndoHistory::pathFor(dayBase()), noise);
    const QStringList children = {s("children"), s("--day"), kDay, s("--kind"), kKind, s("--count")};
    const CliRun first = cli(children + QStringList{s("100")});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Told once, on the first command only.
    EXPECT_EQ(first.err.count(s("начата заново")), 1) << first.err.toStdString();
    const CliRun second = cli(children + QStringList{s("120")});
    EXPECT_EQ(second.exitCode, 0);
    // The next command says nothing more about the history.
    EXPECT_FALSE(second.err.contains(s("История изменений"))) << second.err.toStdString();
    const CliRun undo = cli({s("undo"), s("--day"), kDay});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    const QStringList aside = QFileInfo(dayBase()).dir().entryList({s("data.bcs.undo-damaged-*")}, QDir::Files);
    // The damaged file was kept aside once, byte for byte.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(bytesOf(QFileInfo(dayBase()).dir().filePath(aside.first())), noise);
}

// A step whose record is cut short is the history's fault: undo says so, keeps
// the base as it is and drops that step and those before it.
TEST_F(UndoCommitTest, ADamagedStepIsDroppedAndNeverBlamedOnTheBase)
{
    const QStringList children = {s("children"), s("--day"), kDay, s("--kind"), kKind, s("--count")};
    ASSERT_EQ(cli(children + QStringList{s("100")}).exitCode, 0);
    ASSERT_EQ(cli(children + QStringList{s("120")}).exitCode, 0);
    ASSERT_EQ(cli(children + QStringList{s("140")}).exitCode, 0);
    // The changeset of the second-newest step is cut to half its length.
    sql(UndoHistory::pathFor(dayBase()), s("UPDATE step SET changeset = substr(changeset, 1, length(changeset) / 2) "
                                           "WHERE id = (SELECT max(id) - 1 FROM step)"));
    const std::string before = dump();
    // The newest step is whole, so the first undo succeeds.
    EXPECT_EQ(cli({s("undo"), s("--day"), kDay}).exitCode, 0) << "the last step is whole";
    const std::string undoneOnce = dump();
    // The next undo reaches the cut step. It must fail, blaming the history and not the base, and
    // leave the base as it was.
    const CliRun damaged = cli({s("undo"), s("--day"), kDay});
    EXPECT_NE(damaged.exitCode, 0);
    EXPECT_TRUE(damaged.err.contains(s("запись в истории изменений повреждена"))) << damaged.err.toStdString();
    EXPECT_TRUE(damaged.err.contains(s("База цела"))) << damaged.err.toStdString();
    EXPECT_FALSE(damaged.err.contains(s("Восстановите базу"))) << damaged.err.toStdString();
    EXPECT_EQ(dump(), undoneOnce);
    EXPECT_NE(dump(), before);
    // What is left is the step undone before: redo still brings it back.
    const CliRun redo = cli({s("redo"), s("--day"), kDay});
    EXPECT_EQ(redo.exitCode, 0) << redo.err.toStdString();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(cli({s("undo"), s("--day"), kDay}).exitCode, 0);
    // Once the damaged step and those before it are dropped, nothing older is left to undo.
    const CliRun older = cli({s("undo"), s("--day"), kDay});
    EXPECT_NE(older.exitCode, 0);
    EXPECT_TRUE(older.err.contains(s("Нечего отменять"))) << older.err.toStdString();
}

// A counter another tool stored as text is put back as text by undo; and
// the steps a foreign change made unfit are dropped with a word, once.
TEST_F(UndoCommitTest, UndoKeepsTheCounterTypeAndSaysWhenOldStepsNoLongerFit)
{
    const QString general = Paths(folder.path()).generalBase();
    // A change made by another tool to every dish row of the day before the first save.
    sql(dayBase(), s("UPDATE ") + sqlName(TableNames::dishTable(kKind, kSection)) + s(" SET \"Выбор\" = '1'"));
    const QStringList save = {s("--yes"), s("cycle"), s("save"), s("--day"), kDay, s("--number")};
    ASSERT_EQ(cli(save + QStringList{s("1")}).exitCode, 0);
    // The CiklMenu counter in sqlite_sequence is turned into text, as another tool might store it.
    sql(general, s("UPDATE sqlite_sequence SET seq = CAST(seq AS TEXT) WHERE name = 'CiklMenu'"));
    const CliRun second = cli(save + QStringList{s("2")});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    // The second save says once that older steps were dropped.
    EXPECT_EQ(second.err.count(s("к ней не подходят и удалены")), 1) << second.err.toStdString();
    // undo without --day acts on the general base, where the save changed the counter.
    ASSERT_EQ(cli({s("undo")}).exitCode, 0);
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(general).constData(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT typeof(seq) FROM sqlite_sequence WHERE name = 'CiklMenu'", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The counter is still text after undo.
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), "text");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    const CliRun third = cli(save + QStringList{s("3")});
    // The third save does not repeat that message.
    EXPECT_FALSE(third.err.contains(s("не подходят"))) << third.err.toStdString();
}

} // namespace
