/*
 * Exercises DayMenus on a tiny base: making a day's base as a copy of the general base, copying
 * one day onto another, opening a day for editing and purging days before a date. The fixture's
 * session talks through a ScriptedDialogue that records questions and messages and supplies the
 * yes/no answers, and DayMenus works on that session. The helpers open separate sessions with a
 * silent dialogue to read or set the oatmeal's choice in one base. Tests check outcomes, exact
 * dialogue texts and the files left in a day folder, and that a failure throwing StoreError leaves
 * the bases as they were. A day opened with editDay stays protected until leaveEditing.
 */
#include "core/bases/DayMenus.h"

#include "TestFolder.h"
#include "core/Session.h"
#include "core/menu/MenuStructure.h"
#include "core/store/Database.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QDate kThird(2025, 3, 3);
const QDate kFourth(2025, 3, 4);
const QDate kFifth(2025, 3, 5);
const QDate kSixth(2025, 3, 6);

// Names from the tiny base; the oatmeal is the dish whose choice the helpers read and set.
const QString kKind = QStringLiteral("Завтрак");
const QString kSection = QStringLiteral("Каши");
const QString kDish = QStringLiteral("Каша овсяная");

class DayMenusTest : public ::testing::Test
{
protected:
    void SetUp() override { folder.makeTinyBase(); }

    QString dishTable() const { return TableNames::dishTable(kKind, kSection); }

    // The "Выбор" of the oatmeal in the base of `date` (an invalid date: the general base).
    QString choice(const QDate &date)
    {
        // A separate session with a silent dialogue reads the base, so the check adds nothing to
        // the questions and messages the tests compare; the oatmeal's row is found by name.
        SilentDialogue quiet;
        Session s(folder.path(), quiet);
        s.openBase(date.isValid() ? Paths::dateText(date) : QString());
        const QString id = s.tables().findId(TableName{dishTable()}, ColumnName{QStringLiteral("Название")}, kDish);
        return s.tables().readCell(TableName{dishTable()}, ColumnName{QStringLiteral("Выбор")}, id);
    }

    // Chooses the oatmeal in the base of `date`, as a cook would in day mode.
    void chooseInDay(const QDate &date)
    {
        // The same separate-session approach, writing "1" into the oatmeal's choice in the day's
        // base.
        SilentDialogue quiet;
        Session s(folder.path(), quiet);
        s.openBase(Paths::dateText(date));
        const QString id = s.tables().findId(TableName{dishTable()}, ColumnName{QStringLiteral("Название")}, kDish);
        s.tables().writeCell(TableName{dishTable()}, ColumnName{QStringLiteral("Выбор")}, id, QStringLiteral("1"));
    }

    QString dayFolder(const QDate &date) const { return Paths(folder.path()).dayFolder(Paths::dateText(date)); }

    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
    // Declared after the session, so the session is built first and DayMenus is given a
    // constructed one.
    DayMenus days{session};
};

TEST_F(DayMenusTest, CreateCopiesTheGeneralBaseAndSaysDone)
{
    EXPECT_FALSE(days.dayExists(kFifth));
    EXPECT_EQ(days.createMenu(kFifth), DayMenus::Outcome::Done);
    EXPECT_TRUE(days.dayExists(kFifth));
    EXPECT_TRUE(dialogue.questions.isEmpty());
    EXPECT_EQ(dialogue.messages, QStringList{QStringLiteral("Готово")});
    // A new day is a copy of the general base, where the oatmeal is unchosen.
    EXPECT_EQ(choice(kFifth), QStringLiteral("0"));
    // Nothing of the copy's making is left beside it.
    EXPECT_EQ(QDir(dayFolder(kFifth)).entryList(QDir::Files), QStringList{QStringLiteral("data.bcs")});

    // The day and the general base are independent from now on.
    chooseInDay(kFifth);
    // Choosing in the day changes only the day; the general base still reads "0".
    EXPECT_EQ(choice(kFifth), QStringLiteral("1"));
    EXPECT_EQ(choice(QDate()), QStringLiteral("0"));
}

TEST_F(DayMenusTest, CreateOverAnExistingDayAsksFirst)
{
    days.createMenu(kFifth);
    chooseInDay(kFifth);
    dialogue.messages.clear();
    const QString question = QStringLiteral("Меню на 05.03.2025 уже существует.\r"
                                            "Удалить существующее и создать новое?");

    dialogue.answers = {false};
    // Answering no returns Declined with no "Готово", and the day keeps the choice made in it.
    EXPECT_EQ(days.createMenu(kFifth), DayMenus::Outcome::Declined);
    EXPECT_EQ(dialogue.questions, QStringList{question});
    EXPECT_TRUE(dialogue.messages.isEmpty());
    EXPECT_EQ(choice(kFifth), QStringLiteral("1")) << "answered Нет, the day must stay as it was";

    dialogue.answers = {true};
    // Answering yes replaces the day with a fresh copy, so the choice is back to "0".
    EXPECT_EQ(days.createMenu(kFifth), DayMenus::Outcome::Done);
    EXPECT_EQ(dialogue.messages, QStringList{QStringLiteral("Готово")});
    EXPECT_EQ(choice(kFifth), QStringLiteral("0")) << "answered Да, the day is a fresh copy of the general base";
}

TEST_F(DayMenusTest, CreatePrefersTheDemoBaseAndCopiesWhatTheOpenSessionWrote)
{
    const QString base = Paths(folder.path()).baseFolder();
    // With a dataDemo.bcs beside data.bcs, opening the general base opens the demo file, and the
    // kind the open session adds to it must show up in the new day.
    ASSERT_TRUE(QFile::copy(base + QStringLiteral("/data.bcs"), base + QStringLiteral("/dataDemo.bcs")));
    session.openBase(QString()); // the demo base is the general base now, and it is open
    ASSERT_TRUE(MenuStructure(session).addKindRows(QStringLiteral("Полдник")));

    days.createMenu(kFifth);

    SilentDialogue quiet;
    Session day(folder.path(), quiet);
    day.openBase(Paths::dateText(kFifth));
    // The day holds the added kind; the tiny base's two kinds plus "Полдник" make the 3 the
    // still-open session reports.
    EXPECT_TRUE(day.kinds().contains(QStringLiteral("Полдник")));
    // The session goes on working on its base after the copy.
    EXPECT_EQ(session.kinds().size(), 3);
}

TEST_F(DayMenusTest, CopyRefusalsLeaveEverythingAsItWas)
{
    // A missing source is refused before anything is made: no folder for the target appears.
    EXPECT_EQ(days.copyMenu(kThird, kFifth), DayMenus::Outcome::Refused);
    EXPECT_EQ(dialogue.messages, QStringList{QStringLiteral("Меню на 03.03.2025 не существует")});
    EXPECT_FALSE(QFileInfo::exists(dayFolder(kFifth)));

    days.createMenu(kThird);
    dialogue.messages.clear();
    // Copying a day onto itself is refused without a question, and the day stays.
    EXPECT_EQ(days.copyMenu(kThird, kThird), DayMenus::Outcome::Refused);
    EXPECT_EQ(dialogue.messages, QStringList{QStringLiteral("Нельзя копировать меню само в себя")});
    EXPECT_TRUE(dialogue.questions.isEmpty());
    EXPECT_TRUE(days.dayExists(kThird));
}

TEST_F(DayMenusTest, CopyTakesTheSourceDayAndAsksBeforeReplacing)
{
    days.createMenu(kThird);
    chooseInDay(kThird);
    dialogue.messages.clear();

    // The copy carries the source's choice, so the fifth reads "1".
    EXPECT_EQ(days.copyMenu(kThird, kFifth), DayMenus::Outcome::Done);
    EXPECT_EQ(dialogue.messages, QStringList{QStringLiteral("Готово")});
    EXPECT_EQ(choice(kFifth), QStringLiteral("1"));

    days.createMenu(kSixth);
    dialogue.messages.clear();
    dialogue.answers = {false};
    // Declined, the sixth keeps its own unchosen oatmeal and no "Готово" is shown.
    EXPECT_EQ(days.copyMenu(kThird, kSixth), DayMenus::Outcome::Declined);
    EXPECT_EQ(dialogue.questions.last(), QStringLiteral("Меню на 06.03.2025 уже существует.\r"
                                                        "Удалить существующее и скопировать новое?"));
    EXPECT_TRUE(dialogue.messages.isEmpty());
    EXPECT_EQ(choice(kSixth), QStringLiteral("0"));

    dialogue.answers = {true};
    EXPECT_EQ(days.copyMenu(kThird, kSixth), DayMenus::Outcome::Done);
    EXPECT_EQ(choice(kSixth), QStringLiteral("1"));
}

TEST_F(DayMenusTest, TheOpenDayIsNeverReplaced)
{
    days.createMenu(kThird);
    days.createMenu(kFifth);
    chooseInDay(kFifth);
    days.editDay(kFifth);
    dialogue.messages.clear();
    // Two yes answers are ready, yet neither call asks: the open day is refused outright with one
    // message each.
    dialogue.answers = {true, true};

    EXPECT_EQ(days.createMenu(kFifth), DayMenus::Outcome::Refused);
    EXPECT_EQ(days.copyMenu(kThird, kFifth), DayMenus::Outcome::Refused);
    EXPECT_EQ(dialogue.messages.size(), 2);
    EXPECT_TRUE(dialogue.questions.isEmpty());
    // Once editing is left, the choice made before opening the day is still there.
    days.leaveEditing();
    EXPECT_EQ(choice(kFifth), QStringLiteral("1"));
}

TEST_F(DayMenusTest, PurgeRemovesOnlyDaysBeforeTheDateAndNeverTheOpenOne)
{
    for (const QDate &d : {kThird, kFourth, kFifth, kSixth})
        days.createMenu(d);
    const QString base = Paths(folder.path()).baseFolder();
    // A folder that is not a date and one named like an impossible date must both survive the
    // purge.
    ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("заметки")));
    ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("31.02.2025"))); // looks like a date but is none
    days.editDay(kFourth);
    dialogue.messages.clear();
    dialogue.questions.clear();

    dialogue.answers = {false};
    // Answering no deletes nothing.
    EXPECT_EQ(days.deleteOldMenus(kFifth).outcome, DayMenus::Outcome::Declined);
    EXPECT_EQ(dialogue.questions, QStringList{QStringLiteral("Удалить старое меню до даты \r05.03.2025?")});
    EXPECT_TRUE(days.dayExists(kThird));

    dialogue.answers = {true};
    const DayMenus::PurgeResult r = days.deleteOldMenus(kFifth);
    EXPECT_EQ(r.outcome, DayMenus::Outcome::Done);
    // Only days strictly before the fifth go: the third is deleted, the fourth is kept because it
    // is open and reported in keptOpen, the fifth and sixth stay.
    EXPECT_EQ(r.deleted, QStringList{QStringLiteral("03.03.2025")});
    EXPECT_EQ(r.keptOpen, QStringList{QStringLiteral("04.03.2025")});
    EXPECT_FALSE(QFileInfo::exists(dayFolder(kThird)));
    EXPECT_TRUE(days.dayExists(kFourth));
    EXPECT_TRUE(days.dayExists(kFifth));
    EXPECT_TRUE(days.dayExists(kSixth));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/заметки")));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/31.02.2025")));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/data.bcs")));
    ASSERT_EQ(dialogue.messages.size(), 1);
    EXPECT_TRUE(dialogue.messages.first().startsWith(QStringLiteral("Меню на 04.03.2025 сейчас открыто")));
    // The open day is still usable.
    EXPECT_EQ(session.kinds().size(), 2);

    days.leaveEditing();
    dialogue.answers = {true};
    // Once the fourth is no longer open, a new purge removes it.
    EXPECT_EQ(days.deleteOldMenus(kFifth).deleted, QStringList{QStringLiteral("04.03.2025")});
}

// Writes `bytes` over the file at `offset` (a damaged disk sector, say).
void overwrite(const QString &path, qint64 offset, const QByteArray &bytes)
{
    // Opened read-write rather than write-only, so the bytes outside the overwritten range stay as
    // they were.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    file.write(bytes);
}

TEST_F(DayMenusTest, ADamagedOrForeignSourceIsNeverCopied)
{
    const QString general = Paths(folder.path()).generalBase();
    // A good copy of the general base is restored before each case, so each spoil starts from a
    // sound base.
    QFile::copy(general, general + QStringLiteral(".good"));
    struct Case
    {
        const char *name;
        std::function<void()> spoil;
    };
    // Four unusable sources: empty, 8192 'z' bytes from the start, a valid base holding only an
    // unrelated table, and three 4096-byte blocks overwritten from byte 12288.
    const Case cases[] = {
        {"zero bytes", [&] { QFile(general).resize(0); }},
        {"not a base at all", [&] { overwrite(general, 0, QByteArray(8192, 'z')); }},
        {"a base of another program",
         [&] {
             QFile::remove(general);
             Database other;
             other.open(general, true);
             other.execScript(QStringLiteral("CREATE TABLE other (x TEXT)"));
         }},
        {"damaged pages", [&] { overwrite(general, 3 * 4096, QByteArray(3 * 4096, '\x5a')); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(general);
        ASSERT_TRUE(QFile::copy(general + QStringLiteral(".good"), general));
        c.spoil();
        dialogue.messages.clear();
        // createMenu must throw StoreError whose message says the day was not created and nothing
        // changed; reaching the next line means a copy was made.
        try {
            days.createMenu(kFifth);
            ADD_FAILURE() << "copied";
        } catch (const StoreError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Меню на 05.03.2025 не создано, ничего не изменено.")))
                << e.message().toStdString();
        }
        EXPECT_TRUE(dialogue.messages.isEmpty()) << "no Готово";
        EXPECT_FALSE(QFileInfo::exists(dayFolder(kFifth))) << "no empty day folder";
    }

    // A damaged day is not copied onto another either; the day it would
    // have replaced stays as it was, with nothing left beside it.
    QFile::remove(general);
    ASSERT_TRUE(QFile::copy(general + QStringLiteral(".good"), general));
    days.createMenu(kThird);
    days.createMenu(kFifth);
    chooseInDay(kFifth);
    // Emptying the third's base makes it a damaged source for the copy onto the fifth, answered
    // yes if asked.
    QFile(Paths(folder.path()).dayBase(QStringLiteral("03.03.2025"))).resize(0);
    dialogue.answers = {true};
    EXPECT_THROW(days.copyMenu(kThird, kFifth), StoreError);
    EXPECT_EQ(choice(kFifth), QStringLiteral("1"));
    // The day keeps its history too: the choice above can still be undone.
    EXPECT_EQ(QDir(dayFolder(kFifth)).entryList(QDir::Files),
              (QStringList{QStringLiteral("data.bcs"), QStringLiteral("data.bcs.undo")}));
}

TEST_F(DayMenusTest, AnInterruptedReplacementIsTakenUpOrClearedOnOpening)
{
    const Paths paths(folder.path());
    const QString day = paths.dayBase(QStringLiteral("05.03.2025"));
    const QString fresh = day + QStringLiteral(".new");
    days.createMenu(kFifth);
    chooseInDay(kFifth);

    // Cut off between the copy and putting it in place: only the copy is left.
    ASSERT_TRUE(QFile::rename(day, fresh));
    // The base renamed to .new mimics a stop after the copy was written but before it took the
    // base's place; opening the day takes up the .new file, so the earlier choice reads back.
    days.editDay(kFifth);
    EXPECT_EQ(session.state().dayDate, QStringLiteral("05.03.2025"));
    EXPECT_EQ(
        session.tables().readCell(TableName{dishTable()}, ColumnName{QStringLiteral("Выбор")}, QStringLiteral("1")),
        QStringLiteral("1"));
    days.leaveEditing();
    EXPECT_FALSE(QFileInfo::exists(fresh));

    // Cut off halfway through the copy: the old base stays, the half copy goes.
    ASSERT_TRUE(QFile::copy(day, fresh));
    // A 4096-byte .new beside an intact base is a cut-off copy; opening discards it and keeps the
    // base.
    QFile(fresh).resize(4096);
    days.editDay(kFifth);
    days.leaveEditing();
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(choice(kFifth), QStringLiteral("1"));

    // A half copy alone is no day.
    ASSERT_TRUE(QFile::rename(day, fresh));
    QFile(fresh).resize(4096);
    // With only a cut-off .new and no base, opening throws, removes the .new and leaves day mode
    // off.
    EXPECT_THROW(days.editDay(kFifth), StoreError);
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_FALSE(session.state().isDayMode());
}

TEST_F(DayMenusTest, EditingAMissingDayLeavesTheGeneralBaseOpen)
{
    // A missing day throws, yet the general base stays open and day mode stays off.
    EXPECT_THROW(days.editDay(kFifth), StoreError);
    EXPECT_TRUE(session.db().isOpen());
    EXPECT_FALSE(session.state().isDayMode());

    days.createMenu(kFifth);
    days.editDay(kFifth);
    EXPECT_EQ(session.state().dayDate, QStringLiteral("05.03.2025"));
    days.leaveEditing();
    EXPECT_FALSE(session.state().isDayMode());
}

TEST_F(DayMenusTest, AnInvalidDateNeverReachesTheBaseFolder)
{
    // The date text of an invalid date is empty: base/ + "" + /data.bcs is the general base.
    days.createMenu(kFifth);
    chooseInDay(kFifth);
    // Three yes answers are ready, so the refusals below come from the invalid date and not from a
    // declined question.
    dialogue.answers = {true, true, true};
    EXPECT_THROW(days.createMenu(QDate()), StoreError);
    EXPECT_THROW(days.copyMenu(kFifth, QDate()), StoreError);
    EXPECT_THROW(days.deleteOldMenus(QDate()), StoreError);
    EXPECT_FALSE(days.dayExists(QDate()));
    EXPECT_EQ(choice(QDate()), QStringLiteral("0")) << "the general base must not become a copy of the day";
    EXPECT_TRUE(days.dayExists(kFifth));
}

} // namespace
