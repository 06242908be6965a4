// Undo and redo: every kind of command taken back to the base it found and
// done again to the base it made, across a restart; a change made by
// another program refused with the base untouched; the history's limits.
#include "BaseDump.h"
#include "CliProcess.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/calc/Calculations.h"
#include "core/calc/CellEditing.h"
#include "core/calc/Recalculation.h"
#include "core/cycle/CycleDays.h"
#include "core/dishes/DishBase.h"
#include "core/dishes/DishChoice.h"
#include "core/dishes/DishOrder.h"
#include "core/history/BaseHistory.h"
#include "core/menu/MenuEditing.h"
#include "core/settings/Signatures.h"
#include "core/store/Paths.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/UndoHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Decodes a UTF-8 literal; every Cyrillic name, value and expected message in these tests goes
// through it.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The menu kind and section every command works in; kFifth is the date string of the day menu made
// in the cycle-day test.
const QString kKind = s("Завтрак");
const QString kSection = s("Каши");
const QString kFifth = s("05.03.2025");

class UndoTest : public ::testing::Test
{
protected:
    // Each test starts from the tiny base with one weight step already recorded, so the history is
    // never empty at the start and dish 1's product 1 cell holds "0,2", the old value the
    // typed-weight command assumes.
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
        weight(s("1"), s("1"), s("0,2"));
        // Four scripted true answers for the dialogue to give when a command asks a question.
        dialogue.answers = {true, true, true, true};
    }

    // Stores a gram weight the way an edit does, passing the cell's current text as the old value,
    // so each call records one step named after the product and the dish.
    void weight(const QString &dishId, const QString &product, const QString &value)
    {
        CellEditing(session).storeGramWeight(kKind, kSection, dishId, product, gramCell(dishId, product), value);
    }
    // Reads the gram table cell in the dish's column for the given product row.
    QString gramCell(const QString &dishId, const QString &product)
    {
        return session.tables().readCell(TableName{TableNames::gramTable(kKind, kSection)},
                                         ColumnName{TableNames::dishColumn(dishId, 1)}, product);
    }
    // A whole-base snapshot as text; equal dumps are how the tests check that undo or redo
    // restored a state exactly.
    std::string dump() { return dumpBase(session.db()); }

    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
    BaseHistory history{session};
};

// One parameter of UndoEveryCommand: a label for the test name, the step name the history must
// show, and the command.
struct Command
{
    const char *what;
    const char *step;
    std::function<void(Session &)> run;
    // What makes the command change something, done before it as steps of its own.
    std::function<void(Session &)> prepare = {};
};

// The step text of each entry must match history.nextUndoName() exactly after the command runs.
const Command kCommands[] = {
    {"typed weight", "Вес «Молоко» в «Каша овсяная»",
     [](Session &session) {
         CellEditing(session).storeGramWeight(kKind, kSection, s("1"), s("1"), s("0,2"), s("0.35"));
     }},
    {"tick", "Выбор блюда «Каша манная»",
     [](Session &session) { DishChoice(session).setChosen(kKind, kSection, s("2"), true); }},
    {"price with its recalculation", "Цена «Молоко»",
     [](Session &session) {
         // The price column's name depends on the selected kind's id, so the kind is selected
         // first to fill state().kindId.
         session.selectKind(kKind);
         const QString kindId = session.state().kindId;
         const QString column = TableNames::kindColumn(s("Цена"), kindId);
         CellEditing(session).storeRequisitionCell(kKind, kindId, s("1"), column, s("0"), s("80"));
     }},
    {"reorder", "Порядок блюд в «Каши»",
     [](Session &session) { DishOrder(session).exchange(kKind, kSection, s("1"), s("2")); }},
    {"dish added", "Новое блюдо «Каша рисовая»",
     [](Session &session) { DishBase(session).addDish(kKind, kSection, s("Каша рисовая")); }},
    {"dish deleted", "Удаление блюда «Каша манная»",
     [](Session &session) { DishBase(session).deleteDish(kKind, kSection, s("2"), s("Каша манная")); }},
    {"section renamed", "Переименование раздела «Каши»",
     [](Session &session) {
         MenuEditing(session).renameSection(MenuEditing::Mode::Rename, kKind, kSection, s("Крупяные блюда"));
     }},
    {"kind deleted", "Удаление вида меню «Обед»", [](Session &session) { MenuEditing(session).deleteKind(s("Обед")); }},
    {"whole-base recalculation", "Пересчет базы",
     [](Session &session) { Recalculation(session).recalculateBase(QString()); },
     [](Session &session) {
         // Written straight through the tables, before the baseline dump, so the recalculation has
         // stale values to overwrite.
         session.tables().writeCell(TableName{TableNames::gramTable(kKind, kSection)}, ColumnName{s("Цена с наценкой")},
                                    s("1"), s("999"));
         session.tables().setColumn(TableName{TableNames::dishTable(kKind, kSection)}, ColumnName{s("Порций")}, s("7"));
     }},
};

class UndoEveryCommand : public UndoTest, public ::testing::WithParamInterface<Command>
{
};

TEST_P(UndoEveryCommand, IsTakenBackAndDoneAgain)
{
    const Command &command = GetParam();
    // Done before the baseline, so its changes belong to the state undo must return to.
    if (command.prepare)
        command.prepare(session);
    const std::string before = dump();
    const qsizetype told = dialogue.messages.size();
    // Undo, redo and a second undo are each checked against the dumps, so a redo leaving a trace
    // that the next undo can't clear also fails.
    command.run(session);
    const std::string after = dump();
    // Stops a command that changes nothing from passing the undo checks trivially.
    ASSERT_NE(after, before);
    EXPECT_EQ(history.nextUndoName(), s(command.step));
    ASSERT_TRUE(history.undo()) << dialogue.messages.join('\n').toStdString();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history.nextRedoName(), s(command.step));
    ASSERT_TRUE(history.redo()) << dialogue.messages.join('\n').toStdString();
    EXPECT_EQ(dump(), after);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(dump(), before);
    // No dialogue message may appear during the whole round, compared with the count taken before
    // the command.
    EXPECT_EQ(dialogue.messages.size(), told) << dialogue.messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoEveryCommand, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command> &info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "whole-base recalculation" becomes "whole_base_recalculation"; the
                             // cast keeps isalnum defined for bytes above 127.
                             std::string name = info.param.what;
                             for (char &c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST_F(UndoTest, CycleDayAppliedToADayIsTakenBack)
{
    // The day menu is created, then opened by its date string; its history must start empty even
    // though the base's history has SetUp's step.
    ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 5)), DayMenus::Outcome::Done);
    session.openBase(kFifth);
    EXPECT_TRUE(history.entries().isEmpty()) << "a day starts with no history";
    // Dish 1 is chosen and saved as cycle day 3, then the choice moves to dish 2, so applying day
    // 3 has a choice to change back.
    DishChoice(session).setChosen(kKind, kSection, s("1"), true);
    ASSERT_EQ(CycleDays(session).save(3), CycleDays::Outcome::Done);
    DishChoice(session).setChosen(kKind, kSection, s("1"), false);
    DishChoice(session).setChosen(kKind, kSection, s("2"), true);
    const std::string before = dump();
    ASSERT_EQ(CycleDays(session).apply(3).outcome, CycleDays::Outcome::Done);
    const std::string after = dump();
    ASSERT_NE(after, before);
    EXPECT_EQ(history.nextUndoName(), s("День цикла 3"));
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(dump(), before);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(dump(), after);
}

TEST_F(UndoTest, StepsOutliveTheProgramAndANewCommandDropsTheRedo)
{
    // Baseline before two commands; SetUp's step is older than both, so undoing exactly two steps
    // lands here.
    const std::string before = dump();
    weight(s("2"), s("3"), s("0,05"));
    DishBase(session).addDish(kKind, kSection, s("Каша пшённая"));
    const std::string after = dump();
    session.close();

    // A fresh Session and BaseHistory on the same folder read the steps back from disk, listed
    // newest first.
    Session again(folder.path(), dialogue);
    again.openBase(QString());
    BaseHistory reopened(again);
    const QList<HistoryEntry> entries = reopened.entries();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.at(0).name, s("Новое блюдо «Каша пшённая»"));
    EXPECT_EQ(entries.at(1).name, s("Вес «Сахар» в «Каша манная»"));
    EXPECT_TRUE(reopened.undo());
    EXPECT_TRUE(reopened.undo());
    EXPECT_EQ(dumpBase(again.db()), before);
    EXPECT_TRUE(reopened.redo());
    EXPECT_TRUE(reopened.redo());
    EXPECT_EQ(dumpBase(again.db()), after);
    // Both steps are redone, so a third redo fails and the dialogue says there is nothing to bring
    // back.
    EXPECT_FALSE(reopened.redo());
    EXPECT_EQ(dialogue.messages.last(), s("Нечего возвращать."));

    // A command after an undo: what was undone can no longer come back.
    EXPECT_TRUE(reopened.undo());
    // After one undo the dish step is redoable; this tick drops it, leaves redo empty and becomes
    // the newest undo step.
    DishChoice(again).setChosen(kKind, kSection, s("1"), true);
    EXPECT_TRUE(reopened.nextRedoName().isEmpty());
    EXPECT_EQ(reopened.nextUndoName(), s("Выбор блюда «Каша овсяная»"));
}

// Another program (or an older version) writes to the base behind the
// history's back: an undo would lose its change, so it is refused.
class UndoAfterForeignChange : public UndoTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(UndoAfterForeignChange, IsRefusedWithTheBaseUntouched)
{
    {
        // true makes the last step add a dish, changing the set of tables; false makes it a row
        // change, a weight of "0,4".
        const bool tables = GetParam();
        if (tables)
            DishBase(session).addDish(kKind, kSection, s("Каша рисовая"));
        else
            weight(s("1"), s("1"), s("0,4"));
        {
            // A second SQLite connection on the base file writes dish 1's gram cell in row id 1,
            // outside the session and its history.
            sqlite3 *other = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(session.paths().generalBase()).constData(), &other), SQLITE_OK);
            const QByteArray sql = (s("UPDATE ") + sqlName(TableNames::gramTable(kKind, kSection)) + s(" SET ") +
                                    sqlName(TableNames::dishColumn(s("1"), 1)) + s(" = '0,9' WHERE id = 1"))
                                       .toUtf8();
            ASSERT_EQ(sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        }
        // The refused undo must leave the base exactly as the foreign write left it, and the
        // message must say the step was not undone and name another program.
        const std::string changed = dump();
        EXPECT_FALSE(history.undo());
        EXPECT_EQ(dump(), changed);
        EXPECT_TRUE(dialogue.messages.last().contains(s("не отменён.\nБаза осталась без изменений.\n")))
            << dialogue.messages.last().toStdString();
        EXPECT_TRUE(dialogue.messages.last().contains(s("другая программа")));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoAfterForeignChange, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "ThatChangedTables" : "ThatChangedRows");
                         });

// Showing a section refreshes the dishes' prices and the scratch column the
// calculations use: that is no step, and it keeps the steps undoable.
TEST_F(UndoTest, ShowingASectionBetweenStepsIsNoStep)
{
    // Called between steps as showing the section does; each undo and redo below must still act on
    // dish 1's weight.
    const auto show = [&] { Calculations(session).computeDishPrices(kKind, kSection); };
    // Dish 2's weight comes first so the newest step, checked by name, is dish 1's change from
    // "0,2" to "0,35".
    weight(s("2"), s("1"), s("0,1"));
    weight(s("1"), s("1"), s("0,35"));
    show();
    EXPECT_EQ(history.nextUndoName(), s("Вес «Молоко» в «Каша овсяная»"));
    ASSERT_TRUE(history.undo()) << dialogue.messages.last().toStdString();
    EXPECT_EQ(gramCell(s("1"), s("1")), s("0,2"));
    show();
    ASSERT_TRUE(history.redo()) << dialogue.messages.last().toStdString();
    EXPECT_EQ(gramCell(s("1"), s("1")), s("0,35"));
    show();
    ASSERT_TRUE(history.undo()) << dialogue.messages.last().toStdString();
    EXPECT_EQ(gramCell(s("1"), s("1")), s("0,2"));
}

// A history that cannot be kept never fails the command it records, and
// the user is told so, not that nothing was changed.
TEST_F(UndoTest, AHistoryThatCannotBeKeptLeavesTheCommandDoneAndSaysSo)
{
    session.close();
    // The undo history file of the general base is replaced by a directory while the session is
    // closed, so reopening finds it unusable.
    const QString undoFile = UndoHistory::pathFor(Paths(folder.path()).generalBase());
    QFile::remove(undoFile);
    ASSERT_TRUE(QDir().mkdir(undoFile));
    session.openBase(QString());
    // Opening must report that the history can't be kept because a folder is in its place.
    ASSERT_FALSE(dialogue.messages.isEmpty());
    EXPECT_TRUE(dialogue.messages.last().contains(s("вести нельзя: на его месте папка")))
        << dialogue.messages.last().toStdString();
    // The weight still lands in the base, but undo then fails with the nothing-to-undo message
    // followed by a note about the history.
    weight(s("1"), s("1"), s("0,45"));
    EXPECT_EQ(gramCell(s("1"), s("1")), s("0,45"));
    EXPECT_FALSE(history.undo());
    EXPECT_TRUE(dialogue.messages.last().startsWith(s("Нечего отменять.\nИсторию изменений")))
        << dialogue.messages.last().toStdString();
    // The directory is left as found, not removed or replaced by a file.
    EXPECT_TRUE(QFileInfo(undoFile).isDir());
}

// A field's keystrokes, each written at once, make one step named for the
// field and its last value; a pause or another field starts the next.
TEST_F(UndoTest, KeystrokesOfOneFieldJoinOneStep)
{
    // Uses the first signature kind and label the base offers; the expected step names are built
    // from that label.
    const QString signatureKind = Signatures(session).kinds().first();
    const QString label = Signatures::labels().first();
    const std::string before = dump();
    const QString name = s("Иванова Мария");
    // Each prefix of the name is written as a keystroke under key field#1, so the run becomes one
    // step named for its last value.
    session.history().joinSteps(s("field#1"));
    for (int i = 1; i <= name.size(); ++i)
        ASSERT_TRUE(Signatures(session).write(signatureKind, 1, name.left(i)));
    const std::string typed = dump();
    // A new key closes the first joined step and opens a second, which endJoining closes.
    session.history().joinSteps(s("field#2"));
    ASSERT_TRUE(Signatures(session).write(signatureKind, 1, name + s(" И.")));
    session.history().endJoining();
    EXPECT_EQ(history.nextUndoName(), s("Подпись «%1»: Иванова Мария И.").arg(label));
    // Undoing the second step returns to the typed name, and undoing the first returns to before
    // any keystroke, not to a partial prefix.
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(dump(), typed);
    EXPECT_EQ(history.nextUndoName(), s("Подпись «%1»: Иванова Мария").arg(label));
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(dump(), before);

    // Portions 100 typed over with 80: one step back to what was there.
    session.history().joinSteps(s("portions#1"));
    // Eight writes under one key, the empty text among them, make one step; undo restores the
    // portions held before the first write, and redo names it for the last value, 80.
    for (const char *text : {"1", "10", "100", "10", "1", "", "8", "80"})
        DishBase(session).storePortions(kKind, kSection, s("1"), s(text));
    session.history().endJoining();
    EXPECT_EQ(history.nextUndoName(), s("Порции «Каша овсяная»: 80"));
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(dump(), before);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(history.nextUndoName(), s("Порции «Каша овсяная»: 80"));
}

// A recalculation of a base already computed writes nothing: no step, and
// no copy of the base kept for one.
TEST_F(UndoTest, ARecalculationThatChangesNothingIsNoStep)
{
    // The first run brings the base up to date and may record a step; only the second, on a
    // computed base, must add no entry and change nothing.
    Recalculation(session).runSteps(s("111101"), QString());
    const qsizetype steps = history.entries().size();
    const std::string computed = dump();
    Recalculation(session).runSteps(s("111101"), QString());
    EXPECT_EQ(dump(), computed);
    EXPECT_EQ(history.entries().size(), steps);
}

TEST_F(UndoTest, NothingToUndoIsTold)
{
    // Undoes every step, SetUp's included, until undo refuses; that refusal leaves the plain
    // nothing-to-undo message and an empty next name.
    while (history.undo()) {
    }
    EXPECT_EQ(dialogue.messages.last(), s("Нечего отменять.")) << dialogue.messages.last().toStdString();
    EXPECT_TRUE(history.nextUndoName().isEmpty());
}

TEST_F(UndoTest, TheHistoryKeepsTheLastHundredSteps)
{
    // Writes 1 to kMaxSteps+5 in turn; only the last kMaxSteps steps stay, the writes of 6 and up,
    // so undoing them all leaves the value before the write of 6, which is "5".
    for (int i = 1; i <= UndoHistory::kMaxSteps + 5; ++i)
        weight(s("1"), s("1"), QString::number(i));
    const QList<HistoryEntry> entries = history.entries();
    ASSERT_EQ(entries.size(), UndoHistory::kMaxSteps);
    int undone = 0;
    while (history.undo())
        ++undone;
    EXPECT_EQ(undone, UndoHistory::kMaxSteps);
    EXPECT_EQ(gramCell(s("1"), s("1")), s("5"));
}

// The command line records its commands the same way and takes them back.
TEST_F(UndoTest, CommandLineUndoRedoAndHistory)
{
    // Portions set to 12 and dish 1 chosen give the command-line recalculation something to
    // change; the session is closed before each program run and reopened to read the result.
    session.tables().writeCell(TableName{TableNames::dishTable(kKind, kSection)}, ColumnName{s("Порций")}, s("1"),
                               s("12"));
    DishChoice(session).setChosen(kKind, kSection, s("1"), true);
    const std::string chosen = dump();
    session.close();
    CliRun run = runCli(folder.path(), {s("recalc"), s("--kind"), s("Завтрак")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    session.openBase(QString());
    const std::string recalculated = dump();
    ASSERT_NE(recalculated, chosen);
    session.close();

    run = runCli(folder.path(), {s("history")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Output is newest first; "→ " marks the current position, on the recalculation, with the tick
    // listed below it.
    QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).startsWith(s("→ "))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).endsWith(s("  Пересчет «Завтрак»"))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).endsWith(s("  Выбор блюда «Каша овсяная»"))) << lines.at(1).toStdString();

    // The undo runs in its own process, prints the step name in quotes and brings the base back to
    // the tick's state.
    run = runCli(folder.path(), {s("undo")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, s("Отменено: «Пересчет «Завтрак»»\n"));
    session.openBase(QString());
    EXPECT_EQ(dump(), chosen);
    session.close();
    // The undone step stays listed, indented and marked undone, while the arrow moves down to the
    // tick.
    lines = runCli(folder.path(), {s("history")}).out.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.at(0).startsWith(s("  ")) && lines.at(0).endsWith(s("  Пересчет «Завтрак»  (отменён)")))
        << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(s("→ "))) << lines.at(1).toStdString();

    run = runCli(folder.path(), {s("redo")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, s("Возвращено: «Пересчет «Завтрак»»\n"));
    // A second redo has nothing left: exit code 1 and the message on standard error.
    run = runCli(folder.path(), {s("redo")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, s("Нечего возвращать.\n"));
    // undo with --day exits 2, and the final dump shows the redone recalculation still in place.
    EXPECT_EQ(runCli(folder.path(), {s("undo"), s("--day")}).exitCode, 2);
    session.openBase(QString());
    EXPECT_EQ(dump(), recalculated);
}

} // namespace
