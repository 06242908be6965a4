/*
 * Tests SettingsEditor against an opened Session. Each setter returns true on success, writes one
 * cell of the "Setting" table (column set_1 or set_2, picked by row id), and updates
 * session.settings() and session.state() at once. A refused value returns false, leaves the row
 * and the held state as they were, and adds one message to the scripted dialogue. The fixture
 * makes an empty base and opens it with an empty day string, which selects the general base, so
 * every test starts from the shipped defaults. Several tests reopen the base to show that the
 * values held in memory equal the values read back from the file.
 */
#include "TestFolder.h"
#include "core/Session.h"
#include "core/settings/BaseSettings.h"
#include "core/settings/SettingsEditor.h"
#include "core/store/Database.h"
#include "core/store/Paths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Text = SettingsEditor::Text;
using Flag = SettingsEditor::Flag;
using Decimals = SettingsEditor::Decimals;

// Text fields live in column set_1 at the row whose id is the enum's value, as row(kSet1,
// int(field)) below relies on; decimals and sort choices live in set_2.
const QString kSet1 = QStringLiteral("set_1");
const QString kSet2 = QStringLiteral("set_2");

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeEmptyBase();
        // The session member is built before SetUp runs, so the base file exists only from the
        // previous line on; opening must come after it.
        session.openBase(QString());
    }
    // Reads one cell of the opened base by column name and row id; the result is text, so a stored
    // flag or number compares as "1" or "8".
    QString row(const QString &column, int id) { return readSetting(session.tables(), column, id); }

    // Members are built in declaration order: session takes folder.path() and dialogue, and editor
    // takes session, so this order must be kept.
    TestFolder folder;
    // Collects every message the code would show; an empty list proves that nothing was shown.
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
    SettingsEditor editor{session};
};

TEST_F(SettingsTest, EveryFieldWritesItsRowAndTheOpenedBaseReadsItBack)
{
    struct Case
    {
        Text field;
        QString text;
    };
    // One case for each text field; the password mixes Cyrillic, an '@', a space and single
    // quotes, so the read-back comparison covers quoting of such characters.
    const Case cases[] = {{Text::Address, QStringLiteral("menu.school.example")},
                          {Text::Port, QStringLiteral("8080")},
                          {Text::Login, QStringLiteral("stolovaya")},
                          {Text::Password, QStringLiteral("п@роль 'с кавычкой'")},
                          {Text::OkudRequisition, QStringLiteral("0315006")},
                          {Text::OkudCard, QStringLiteral("0330501")},
                          {Text::Okpo, QStringLiteral("12345678")}};
    for (const Case &c : cases)
        EXPECT_TRUE(editor.setText(c.field, c.text));
    EXPECT_TRUE(editor.setFlag(Flag::UseServer, true));
    EXPECT_TRUE(editor.setFlag(Flag::UseLogo, true));
    EXPECT_TRUE(editor.setDecimals(Decimals::Money, 1));
    EXPECT_TRUE(editor.setDecimals(Decimals::OnePortion, 5));
    EXPECT_TRUE(editor.setDecimals(Decimals::Portions, 8));
    // All eleven setters above succeeded without a single message.
    EXPECT_EQ(dialogue.messages, QStringList());

    // The password goes to the secret store; its row stays empty.
    for (const Case &c : cases)
        EXPECT_EQ(row(kSet1, int(c.field)), c.field == Text::Password ? QString() : c.text);
    // Flags and decimals are stored as text: UseServer in set_1 row 2, UseLogo in set_1 row 7, and
    // Money, OnePortion and Portions decimals in set_2 rows 6, 7 and 8.
    EXPECT_EQ(row(kSet1, 2), QStringLiteral("1"));
    EXPECT_EQ(row(kSet1, 7), QStringLiteral("1"));
    EXPECT_EQ(row(kSet2, 6), QStringLiteral("1"));
    EXPECT_EQ(row(kSet2, 7), QStringLiteral("5"));
    EXPECT_EQ(row(kSet2, 8), QStringLiteral("8"));
    // The working state follows at once: grids and documents use it from now on.
    EXPECT_EQ(session.state().moneyDecimals, 1);
    EXPECT_EQ(session.state().weightOneDecimals, 5);
    EXPECT_EQ(session.state().weightAllDecimals, 8);

    // What the session holds now is what opening the base reads.
    const BaseSettings held = session.settings();
    // Reopening discards the held settings and reads them all again from the base file.
    session.openBase(QString());
    const BaseSettings read = session.settings();
    EXPECT_EQ(read.host, held.host);
    // The port is kept as text in the row but parsed to the integer 8080 both in memory and on
    // reading.
    EXPECT_EQ(read.port, 8080);
    EXPECT_EQ(held.port, 8080);
    EXPECT_EQ(read.login, held.login);
    // The password row is empty, so equality here shows that the reopened settings take the
    // password from somewhere other than that row.
    EXPECT_EQ(read.password, held.password);
    EXPECT_EQ(read.okudRequisition, held.okudRequisition);
    EXPECT_EQ(read.okudCard, held.okudCard);
    EXPECT_EQ(read.okpo, held.okpo);
    EXPECT_TRUE(read.useServer && held.useServer && read.useLogo && held.useLogo);
    EXPECT_EQ(read.moneyDecimals, 1);
    EXPECT_EQ(read.weightOneDecimals, 5);
    EXPECT_EQ(read.weightAllDecimals, 8);

    // Unchecking the server keeps the server's fields.
    EXPECT_TRUE(editor.setFlag(Flag::UseServer, false));
    // A cleared flag is written as "0", not removed.
    EXPECT_EQ(row(kSet1, 2), QStringLiteral("0"));
    EXPECT_EQ(row(kSet1, 3), QStringLiteral("menu.school.example"));
    EXPECT_FALSE(session.settings().useServer);
}

TEST_F(SettingsTest, PortMustBeAWholeNumber)
{
    struct Case
    {
        const char *text;
        int port; // -1: refused
    };
    // Accepted inputs show what counts as whole: empty text and "abc" give port 0, "80.0" gives 80
    // and " 443 " gives 443; refused are a comma or real fraction, 65536 above the range, a
    // negative and exponent forms.
    const Case cases[] = {{"8080", 8080}, {"", 0},      {"abc", 0},    {"80.0", 80}, {" 443 ", 443}, {"65535", 65535},
                          {"80,5", -1},   {"80.5", -1}, {"65536", -1}, {"-1", -1},   {"1E-6", -1},   {"1E20", -1}};
    // Seeds a known port so that a refusal can be told apart from the default.
    ASSERT_TRUE(editor.setText(Text::Port, QStringLiteral("21")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so a refusal must add exactly one message.
        dialogue.messages.clear();
        const QString before = row(kSet1, 4);
        const int portBefore = session.settings().port;
        const QString text = QString::fromUtf8(c.text);
        if (c.port < 0) {
            EXPECT_FALSE(editor.setText(Text::Port, text));
            EXPECT_EQ(dialogue.messages,
                      QStringList{QStringLiteral("Номер порта сервера должен быть целым числом от 0 до 65535")});
            EXPECT_EQ(row(kSet1, 4), before);
            EXPECT_EQ(session.settings().port, portBefore);
        } else {
            EXPECT_TRUE(editor.setText(Text::Port, text));
            EXPECT_EQ(dialogue.messages, QStringList());
            // The row keeps the text as typed, spaces included, while the held port is the parsed
            // number.
            EXPECT_EQ(row(kSet1, 4), text);
            EXPECT_EQ(session.settings().port, c.port);
        }
    }
}

TEST_F(SettingsTest, DecimalsOutOfRangeAreRefused)
{
    ASSERT_TRUE(editor.setDecimals(Decimals::Money, 2));
    // Money takes 0 to 2 here: 3 is refused although OnePortion took 5 and Portions took 8 in the
    // first test, so each kind of decimals has its own upper limit.
    EXPECT_FALSE(editor.setDecimals(Decimals::Money, 3));
    EXPECT_FALSE(editor.setDecimals(Decimals::Portions, -1));
    // One message per refusal.
    EXPECT_EQ(dialogue.messages.size(), 2);
    EXPECT_EQ(row(kSet2, 6), QStringLiteral("2"));
    EXPECT_EQ(session.state().moneyDecimals, 2);
    // Zero lies inside the range.
    ASSERT_TRUE(editor.setDecimals(Decimals::Money, 0));
    EXPECT_EQ(session.state().moneyDecimals, 0);
}

TEST_F(SettingsTest, SortChoicesAreRememberedExceptWhileTheProgramFillsThem)
{
    // The requisition sort item sits in set_2 row 1 and its direction in row 2; the gram sort uses
    // rows 3 and 4; Descending is stored as "2", Ascending as "1".
    EXPECT_TRUE(editor.setSortItem(SortGrid::Requisition, QStringLiteral("Цена")));
    EXPECT_TRUE(editor.setSortDirection(SortGrid::Requisition, SortDirection::Descending));
    EXPECT_TRUE(editor.setSortItem(SortGrid::Gram, QStringLiteral("Вес 1 порции")));
    EXPECT_TRUE(editor.setSortDirection(SortGrid::Gram, SortDirection::Ascending));
    EXPECT_EQ(row(kSet2, 1), QStringLiteral("Цена"));
    EXPECT_EQ(row(kSet2, 2), QStringLiteral("2"));
    EXPECT_EQ(row(kSet2, 3), QStringLiteral("Вес 1 порции"));
    EXPECT_EQ(row(kSet2, 4), QStringLiteral("1"));

    // While the program sets the controls, only the requisition box writes.
    session.state().fillingControls = 1;
    EXPECT_FALSE(editor.setSortItem(SortGrid::Gram, QStringLiteral("Сумма")));
    EXPECT_FALSE(editor.setSortDirection(SortGrid::Gram, SortDirection::Descending));
    // Refused, so the requisition direction stays Descending, as checked after reopening.
    EXPECT_FALSE(editor.setSortDirection(SortGrid::Requisition, SortDirection::Ascending));
    EXPECT_TRUE(editor.setSortItem(SortGrid::Requisition, QStringLiteral("Нет")));
    session.state().fillingControls = 0;
    EXPECT_EQ(row(kSet2, 1), QStringLiteral("Нет"));
    EXPECT_EQ(row(kSet2, 2), QStringLiteral("2"));
    EXPECT_EQ(row(kSet2, 3), QStringLiteral("Вес 1 порции"));
    EXPECT_EQ(row(kSet2, 4), QStringLiteral("1"));

    // Only the items of the boxes are stored.
    EXPECT_FALSE(editor.setSortItem(SortGrid::Gram, QStringLiteral("Материальные ценности")));
    EXPECT_EQ(row(kSet2, 3), QStringLiteral("Вес 1 порции"));

    // What is stored is what the grids are sorted by after the base is opened again.
    session.openBase(QString());
    const GridSort requisition = editor.storedSort(SortGrid::Requisition);
    const GridSort gram = editor.storedSort(SortGrid::Gram);
    EXPECT_EQ(requisition.item, QStringLiteral("Нет"));
    EXPECT_EQ(requisition.direction, SortDirection::Descending);
    // The item "Нет" turns the direction controls off; a real column keeps them on.
    EXPECT_FALSE(SettingsEditor::directionsEnabled(requisition.item));
    EXPECT_EQ(gram.item, QStringLiteral("Вес 1 порции"));
    EXPECT_EQ(gram.direction, SortDirection::Ascending);
    EXPECT_TRUE(SettingsEditor::directionsEnabled(gram.item));
}

TEST_F(SettingsTest, FailedWriteNeverShowsThePassword)
{
    const QString secret = QStringLiteral("Секрет-42");
    // The trigger aborts every UPDATE of "Setting", so any setter that updates a row fails with
    // the trigger's text.
    session.db().exec(QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON \"Setting\" "
                                     "BEGIN SELECT RAISE(ABORT, 'запись запрещена'); END"));
    // Even the password write fails here, so it does update a "Setting" row although that row's
    // text stays empty.
    EXPECT_FALSE(editor.setText(Text::Password, secret));
    ASSERT_EQ(dialogue.messages.size(), 1);
    EXPECT_FALSE(dialogue.messages.first().contains(secret));
    EXPECT_TRUE(dialogue.messages.first().startsWith(QStringLiteral("Настройка не записана.")));
    // The held password does not change when the write fails.
    EXPECT_EQ(session.settings().password, QString());
}

TEST(SettingsPerBase, DayBaseChangesLeaveTheGeneralBase)
{
    TestFolder folder;
    folder.makeEmptyBase();
    ScriptedDialogue dialogue;
    Session session(folder.path(), dialogue);
    SettingsEditor editor(session);
    // Opens the general base; the settings below are written into it.
    session.openBase(QString());
    ASSERT_TRUE(editor.setText(Text::Address, QStringLiteral("general.example")));
    ASSERT_TRUE(editor.setDecimals(Decimals::Money, 2));

    const QString day = QStringLiteral("05.03.2025");
    // The session is closed before the general base file is copied to serve as the day base.
    session.close();
    ASSERT_TRUE(QDir().mkpath(session.paths().dayFolder(day)));
    ASSERT_TRUE(QFile::copy(session.paths().generalBase(), session.paths().dayBase(day)));

    // The day base starts as a copy, so it holds the general host.
    session.openBase(day);
    EXPECT_EQ(session.settings().host, QStringLiteral("general.example"));
    ASSERT_TRUE(editor.setText(Text::Address, QStringLiteral("day.example")));
    ASSERT_TRUE(editor.setDecimals(Decimals::Money, 0));

    // The day base changes stayed in the day file: the general base still holds its own host and
    // its money decimals, reloaded into state.
    session.openBase(QString());
    EXPECT_EQ(session.settings().host, QStringLiteral("general.example"));
    EXPECT_EQ(session.state().moneyDecimals, 2);
    session.openBase(day);
    EXPECT_EQ(session.settings().host, QStringLiteral("day.example"));
    EXPECT_EQ(session.state().moneyDecimals, 0);
}

} // namespace

namespace {

// A base that lost a Setting row (an old or hand-mended base) still keeps
// what the user types into the field of that row.
TEST_F(SettingsTest, AMissingSettingRowIsAddedNotSilentlySkipped)
{
    // Rows 3 (Address) and 6 (Money decimals) are gone before the setters run.
    session.db().exec(QStringLiteral("DELETE FROM \"Setting\" WHERE id IN (3, 6)"));
    EXPECT_TRUE(editor.setText(Text::Address, QStringLiteral("menu.school.example")));
    EXPECT_TRUE(editor.setDecimals(Decimals::Money, 1));
    // Both rows exist again with the new values.
    EXPECT_EQ(row(kSet1, 3), QStringLiteral("menu.school.example"));
    EXPECT_EQ(row(kSet2, 6), QStringLiteral("1"));
    session.openBase(QString());
    EXPECT_EQ(session.settings().host, QStringLiteral("menu.school.example"));
    EXPECT_EQ(session.state().moneyDecimals, 1);
}

} // namespace
