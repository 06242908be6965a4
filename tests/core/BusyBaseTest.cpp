/*
 * Tests how engine errors become messages. A table test checks the two-line text that EngineError
 * builds for common SQLite codes. The fixture opens a second connection on the base and holds a
 * lock through it: BEGIN EXCLUSIVE blocks the session's opening, BEGIN IMMEDIATE blocks only
 * writes. The busy wait is lowered in SetUp and raised again in TearDown because it is a setting
 * on the Database class and would otherwise carry into later tests.
 */
#include "TestFolder.h"
#include "core/Session.h"
#include "core/store/Database.h"
#include "core/store/EngineError.h"
#include "core/store/StoreError.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The engine's errors in plain Russian, saying nothing was changed, with the
// engine's own words on the second line.
TEST(EngineError, CommonErrorsSayWhatHappenedAndThatNothingChanged)
{
    // Each case gives an engine code, the engine's own text and a part of the Russian line
    // expected for it.
    const struct
    {
        int code;
        const char *engine;
        const char *says;
    } cases[] = {
        {SQLITE_BUSY, "database is locked", "База занята другой программой, ничего не изменено."},
        {SQLITE_LOCKED, "database table is locked", "База занята другой программой, ничего не изменено."},
        {SQLITE_BUSY_SNAPSHOT, "database is locked", "База занята другой программой"},
        {SQLITE_READONLY, "attempt to write a readonly database", "только для чтения, ничего не изменено."},
        {SQLITE_FULL, "database or disk is full", "На диске нет места, ничего не изменено."},
        {SQLITE_IOERR_WRITE, "disk I/O error", "Не удалось прочитать или записать файл базы"},
        {SQLITE_CORRUPT, "database disk image is malformed", "Файл базы повреждён, ничего не изменено."},
        {SQLITE_NOTADB, "file is not a database", "не является базой данных"},
        {SQLITE_ERROR, "no such table: Каши", "В базе нет нужной таблицы или столбца, ничего не изменено."},
        {SQLITE_ERROR, "no such column: Цена", "В базе нет нужной таблицы или столбца"},
        {SQLITE_ERROR, "table Razdel has no column named x", "В базе нет нужной таблицы или столбца"},
    };
    for (const auto &c : cases) {
        const QStringList lines = EngineError::message(c.code, s(c.engine)).split(QLatin1Char('\n'));
        // Every mapped error must be exactly two lines: the explanation, then the engine's text
        // unchanged.
        ASSERT_EQ(lines.size(), 2) << c.engine;
        EXPECT_TRUE(lines.first().contains(s(c.says))) << lines.first().toStdString();
        EXPECT_EQ(lines.last(), s(c.engine));
    }
    // Anything else is told in the engine's words alone.
    EXPECT_EQ(EngineError::message(SQLITE_CONSTRAINT, s("UNIQUE constraint failed: Razdel.id")),
              s("UNIQUE constraint failed: Razdel.id"));
}

class BusyBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeEmptyBase();
        // A short busy wait keeps the locked cases fast.
        Database::setBusyWait(300);
        other.open(folder.path() + s("/base/data.bcs"));
    }
    void TearDown() override { Database::setBusyWait(10000); }

    TestFolder folder;
    Database other; // another program's connection
};

TEST_F(BusyBaseTest, ABaseAnotherProgramHoldsIsBusyNeverNotABase)
{
    // An exclusive lock stops the session even from reading, so openBase must fail.
    other.exec(s("BEGIN EXCLUSIVE"));
    ScriptedDialogue dialogue;
    Session session(folder.path(), dialogue);
    try {
        session.openBase(QString());
        FAIL() << "opened";
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().contains(s("База занята другой программой, ничего не изменено.")))
            << e.message().toStdString();
        // A locked base must not be reported as a file that is not a base.
        EXPECT_FALSE(e.message().contains(s("не является базой")));
        EXPECT_TRUE(e.message().endsWith(s("database is locked")));
    }
    // The wait panel was shown while waiting and taken down after.
    EXPECT_EQ(dialogue.progressTexts, (QStringList{s("База занята другой программой, ждём…"), QString()}));
    EXPECT_FALSE(session.db().isOpen());

    // Once the other program lets go, the base opens as ever.
    other.exec(s("ROLLBACK"));
    session.openBase(QString());
    EXPECT_TRUE(session.db().isOpen());
}

TEST_F(BusyBaseTest, AWriteIntoABusyBaseSaysSoAndChangesNothing)
{
    ScriptedDialogue dialogue;
    Session session(folder.path(), dialogue);
    session.openBase(QString());
    // The value is read before the lock so it can be compared once the lock is released.
    const QString host = session.db().scalar(s("SELECT \"set_1\" FROM \"Setting\" WHERE id=3"));
    // An immediate lock still lets the session read but blocks its write.
    other.exec(s("BEGIN IMMEDIATE"));
    try {
        session.db().exec(s("UPDATE \"Setting\" SET \"set_1\"='x' WHERE id=3"));
        FAIL() << "written";
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().startsWith(s("База занята другой программой, ничего не изменено.")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(s("\ndatabase is locked")));
    }
    other.exec(s("ROLLBACK"));
    // After the rollback, the value is unchanged, so the failed write left nothing behind.
    EXPECT_EQ(session.db().scalar(s("SELECT \"set_1\" FROM \"Setting\" WHERE id=3")), host);
}

} // namespace
