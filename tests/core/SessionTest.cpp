/*
 * Checks how the data folder is laid out and how bases get opened, with each test building its own
 * TestFolder. The Paths tests cover which general base file is picked, where day bases live and
 * how a date is written as text. The Session tests call openBase with an empty string for the
 * general base or a date text for a day base, then check the thrown StoreError or the settings
 * read from that base. The last test shows that InstanceGuard admits only one holder per folder.
 */
#include "core/Session.h"

#include "TestFolder.h"
#include "core/InstanceGuard.h"
#include "core/settings/BaseSettings.h"
#include "core/settings/Organization.h"
#include "core/store/BaseFile.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(Paths, GeneralBaseIsDemoWhenPresent)
{
    TestFolder folder;
    const Paths paths(folder.path());
    // With only data.bcs present it is the general base; adding dataDemo.bcs makes the demo file
    // win, and removing it falls back to data.bcs.
    BaseFile::createEmpty(paths.baseFolder() + QStringLiteral("/data.bcs"));
    EXPECT_TRUE(paths.generalBase().endsWith(QStringLiteral("/base/data.bcs")));
    BaseFile::createEmpty(paths.baseFolder() + QStringLiteral("/dataDemo.bcs"));
    EXPECT_TRUE(paths.generalBase().endsWith(QStringLiteral("/base/dataDemo.bcs")));
    QFile::remove(paths.baseFolder() + QStringLiteral("/dataDemo.bcs"));
    EXPECT_TRUE(paths.generalBase().endsWith(QStringLiteral("/base/data.bcs")));
}

TEST(Paths, DayBasesAndDates)
{
    TestFolder folder;
    const Paths paths(folder.path());
    const QString day = Paths::dateText(QDate(2025, 3, 5));
    EXPECT_EQ(day, QStringLiteral("05.03.2025"));
    EXPECT_EQ(Paths::dateFromText(day), QDate(2025, 3, 5));
    EXPECT_FALSE(Paths::dateFromText(QStringLiteral("base")).isValid());
    // A day base is startFolder plus "base/<date text>/data.bcs", and startFolder ends with a
    // slash, so the two parts join without an extra separator.
    EXPECT_EQ(paths.dayBase(day), paths.startFolder() + QStringLiteral("base/05.03.2025/data.bcs"));
    // fileExists takes a path relative to startFolder and reports 0 or 1 as an integer.
    EXPECT_EQ(paths.fileExists(Paths::dayBaseRelative(day)), 0);
    BaseFile::createEmpty(paths.dayBase(day));
    EXPECT_EQ(paths.fileExists(Paths::dayBaseRelative(day)), 1);
    EXPECT_EQ(paths.fileExists(QStringLiteral("base/05.03.2025")), 0); // a folder is not a file
    EXPECT_TRUE(paths.startFolder().endsWith(QLatin1Char('/')));
}

TEST(Paths, WeekdayNames)
{
    // 5 March 2025 is a Wednesday; the 9th and 10th check the step from Sunday to Monday.
    EXPECT_EQ(weekdayName(QDate(2025, 3, 5)), QStringLiteral("Среда"));
    EXPECT_EQ(weekdayName(QDate(2025, 3, 9)), QStringLiteral("Воскресенье"));
    EXPECT_EQ(weekdayName(QDate(2025, 3, 10)), QStringLiteral("Понедельник"));
}

TEST(Session, MissingGeneralBaseNamesTheFileAndTheCure)
{
    TestFolder folder;
    SilentDialogue dialogue;
    Session session(folder.path(), dialogue);
    // FAIL is reached only if openBase returns instead of throwing.
    try {
        session.openBase(QString());
        FAIL();
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("data.bcs")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("vedorin-cli init")));
    }
    // A failed open leaves the database closed.
    EXPECT_FALSE(session.db().isOpen());
}

TEST(Session, SqliteFileWithoutTheTablesIsNotABase)
{
    TestFolder folder;
    QDir().mkpath(folder.path() + QStringLiteral("/base"));
    {
        Database db;
        db.open(folder.path() + QStringLiteral("/base/data.bcs"), true);
        db.execScript(QStringLiteral("CREATE TABLE other (x TEXT)"));
    }
    SilentDialogue dialogue;
    Session session(folder.path(), dialogue);
    EXPECT_THROW(session.openBase(QString()), StoreError);
    EXPECT_FALSE(session.db().isOpen());
}

TEST(Session, OpeningReadsTheSettingsOfThatBase)
{
    TestFolder folder;
    folder.makeEmptyBase();
    // The organization name is written before the Session exists, and the constructor already
    // reads it without any openBase.
    Organization::setName(Paths(folder.path()), QStringLiteral("МБОУ «Школа № 7»"));
    SilentDialogue dialogue;
    Session session(folder.path(), dialogue);
    EXPECT_EQ(session.state().organizationName, QStringLiteral("МБОУ «Школа № 7»"));
    session.openBase(QString());
    EXPECT_FALSE(session.state().isDayMode());
    EXPECT_FALSE(session.pendingRecalculation());
    // The defaults from an empty base are 2 money decimals and 3 weight decimals.
    EXPECT_EQ(session.state().moneyDecimals, 2);
    EXPECT_EQ(session.state().weightOneDecimals, 3);
    EXPECT_EQ(session.settings().requisitionSortItem, QStringLiteral("Нет"));

    TableAccess &t = session.tables();
    // Settings are read only when a base is opened, hence the reopen after these writes; "8080.0"
    // comes back as port 8080, and 12 is clamped to 8.
    writeSetting(t, QStringLiteral("set_1"), 1, QStringLiteral("1"));
    writeSetting(t, QStringLiteral("set_1"), 3, QStringLiteral("menu.school.local"));
    writeSetting(t, QStringLiteral("set_1"), 4, QStringLiteral("8080.0"));
    writeSetting(t, QStringLiteral("set_2"), 6, QStringLiteral("abc")); // unreadable: 0
    writeSetting(t, QStringLiteral("set_2"), 7, QStringLiteral("12"));  // beyond the box: clamped
    session.openBase(QString());
    EXPECT_TRUE(session.pendingRecalculation());
    EXPECT_EQ(session.settings().host, QStringLiteral("menu.school.local"));
    EXPECT_EQ(session.settings().port, 8080);
    EXPECT_EQ(session.state().moneyDecimals, 0);
    EXPECT_EQ(session.state().weightOneDecimals, 8);
    // Once cleared, the flag stays false across a further reopen.
    session.clearPendingRecalculation();
    session.openBase(QString());
    EXPECT_FALSE(session.pendingRecalculation());
}

TEST(Session, DayBaseOpensInDayMode)
{
    TestFolder folder;
    folder.makeEmptyBase();
    const Paths paths(folder.path());
    BaseFile::createEmpty(paths.dayBase(QStringLiteral("05.03.2025")));
    SilentDialogue dialogue;
    Session session(folder.path(), dialogue);
    session.openBase(QStringLiteral("05.03.2025"));
    EXPECT_TRUE(session.state().isDayMode());
    EXPECT_EQ(session.db().path(), paths.dayBase(QStringLiteral("05.03.2025")));
    // Opening a date with no day base file throws.
    EXPECT_THROW(session.openBase(QStringLiteral("06.03.2025")), StoreError);
}

TEST(InstanceGuard, SecondGuardIsRefused)
{
    TestFolder folder;
    InstanceGuard first(folder.path());
    InstanceGuard second(folder.path());
    // The first acquire holds the folder, so a second guard on it is refused.
    EXPECT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
}

} // namespace
