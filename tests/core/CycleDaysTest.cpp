// Cycle days: a day's choice kept in the general base and laid onto another
// day, with a dish renamed in between; refusals; the command line.
#include "core/cycle/CycleDays.h"

#include "CliProcess.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/bases/GeneralBase.h"
#include "core/dishes/DishBase.h"
#include "core/store/TableNames.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Turns a UTF-8 literal into a QString, so the Cyrillic names, column titles and messages below
// compare exactly with what the tables and the dialogue hold.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Day-base names in dd.MM.yyyy form, used both by openBase and as --day values on the command
// line.
const QString kFifth = QStringLiteral("05.03.2025");
const QString kSixth = QStringLiteral("06.03.2025");

// The tiny base with one-portion weights: Каша овсяная 0,2 of milk (1),
// Каша манная 0,1 of milk, Чай 0,002 of tea (4), Борщ 0,1 of groats (2).
class CycleDaysTest : public ::testing::Test
{
protected:
    // The weights go into the general base before the two days are created, so both day copies
    // carry them; only then is the fifth opened and given its choices, and the messages are
    // cleared so each test sees only its own.
    void SetUp() override
    {
        folder.makeTinyBase();
        // An empty name opens the general base.
        session.openBase(QString());
        weight(s("Завтрак"), s("Каши"), s("1"), s("1"), s("0,2"));
        weight(s("Завтрак"), s("Каши"), s("2"), s("1"), s("0,1"));
        weight(s("Завтрак"), s("Напитки"), s("1"), s("4"), s("0,002"));
        weight(s("Обед"), s("Супы"), s("1"), s("2"), s("0,1"));
        DayMenus days(session);
        ASSERT_EQ(days.createMenu(QDate(2025, 3, 5)), DayMenus::Outcome::Done);
        ASSERT_EQ(days.createMenu(QDate(2025, 3, 6)), DayMenus::Outcome::Done);
        // The fifth: Каша овсяная ×10, Чай ×20, Борщ ×8.
        session.openBase(kFifth);
        dish(s("Завтрак"), s("Каши"), s("1"), s("1"), s("10"));
        dish(s("Завтрак"), s("Напитки"), s("1"), s("1"), s("20"));
        dish(s("Обед"), s("Супы"), s("1"), s("1"), s("8"));
        dialogue.messages.clear();
    }

    // Writes the one-portion weight of `product` into weight column 1 of dish `dishId` in the gram
    // table of that kind and section, in whichever base is open.
    void weight(const QString &kind, const QString &section, const QString &dishId, const QString &product,
                const QString &value)
    {
        session.tables().writeCell(TableName{TableNames::gramTable(kind, section)},
                                   ColumnName{TableNames::dishColumn(dishId, 1)}, product, value);
    }
    // Sets the choice flag ("1" chosen, "0" not) and the portion count of dish `id` in the dish
    // table of that kind and section, in the open base.
    void dish(const QString &kind, const QString &section, const QString &id, const QString &chosen,
              const QString &portions)
    {
        session.tables().writeCell(TableName{TableNames::dishTable(kind, section)}, ColumnName{s("Выбор")}, id, chosen);
        session.tables().writeCell(TableName{TableNames::dishTable(kind, section)}, ColumnName{s("Порций")}, id,
                                   portions);
    }
    QString dishCell(const QString &kind, const QString &section, const QString &column, const QString &id)
    {
        return session.tables().readCell(TableName{TableNames::dishTable(kind, section)}, ColumnName{column}, id);
    }
    QString gramCell(const QString &kind, const QString &section, const QString &column, const QString &product)
    {
        return session.tables().readCell(TableName{TableNames::gramTable(kind, section)}, ColumnName{column}, product);
    }
    // Reads the requested amount of `product` for the kind with id `kindId` from the requisition
    // table of the open base.
    QString requested(const QString &kindId, const QString &product)
    {
        return session.tables().readCell(TableName{TableNames::kRequisitionTable},
                                         ColumnName{TableNames::kindColumn(s("Затребовано"), kindId)}, product);
    }

    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
};

TEST_F(CycleDaysTest, SavedDayIsAppliedToAnotherDayWithARenamedDish)
{
    // Saving number 3 takes the fifth's chosen dishes and portions into the general base; saved()
    // then shows one entry numbered 3 that remembers the fifth as its source day.
    ASSERT_EQ(CycleDays(session).save(3), CycleDays::Outcome::Done);
    ASSERT_EQ(CycleDays(session).saved().size(), 1);
    EXPECT_EQ(CycleDays(session).saved().first().number, 3);
    EXPECT_EQ(CycleDays(session).saved().first().fromDay, kFifth);

    // The sixth: Каша манная chosen, and Чай renamed before the cycle day comes.
    session.openBase(kSixth);
    dish(s("Завтрак"), s("Каши"), s("2"), s("1"), s("5"));
    // Renaming the tea on the sixth only makes the saved "Чай" unfindable there, so apply still
    // succeeds but lists it as missing, written as kind / section / name.
    ASSERT_TRUE(DishBase(session).renameDish(s("Завтрак"), s("Напитки"), s("1"), s("Чай с лимоном")));
    const CycleDays::ApplyResult result = CycleDays(session).apply(3);
    EXPECT_EQ(result.outcome, CycleDays::Outcome::Done);
    EXPECT_EQ(result.missing, QStringList{s("Завтрак / Напитки / Чай")});
    EXPECT_EQ(dialogue.messages.last(), s("Меню заполнено из дня цикла 3. Не найдены блюда:\nЗавтрак / Напитки / Чай"));

    // Exactly the cycle day's dishes are chosen, with its portions.
    EXPECT_EQ(dishCell(s("Завтрак"), s("Каши"), s("Выбор"), s("1")), s("1"));
    EXPECT_EQ(dishCell(s("Завтрак"), s("Каши"), s("Порций"), s("1")), s("10"));
    // The semolina was chosen on the sixth but is not in the cycle day, so apply unchooses it
    // while its 5 portions stay.
    EXPECT_EQ(dishCell(s("Завтрак"), s("Каши"), s("Выбор"), s("2")), s("0"));
    EXPECT_EQ(dishCell(s("Завтрак"), s("Каши"), s("Порций"), s("2")), s("5")); // untouched
    // The renamed tea stays unchosen and keeps its new name: apply neither finds nor renames it.
    EXPECT_EQ(dishCell(s("Завтрак"), s("Напитки"), s("Выбор"), s("1")), s("0"));
    EXPECT_EQ(dishCell(s("Завтрак"), s("Напитки"), s("Название"), s("1")), s("Чай с лимоном"));
    EXPECT_EQ(dishCell(s("Обед"), s("Супы"), s("Выбор"), s("1")), s("1"));
    EXPECT_EQ(dishCell(s("Обед"), s("Супы"), s("Порций"), s("1")), s("8"));
    // Both kinds recalculated: weights of all portions, section totals, requisition.
    EXPECT_EQ(gramCell(s("Завтрак"), s("Каши"), TableNames::dishColumn(s("1"), 2), s("1")), s("2"));
    // Oatmeal at 10 portions of 0,2 milk gives 10 × 0,2 = 2 in its second weight column and in the
    // section's product total, while the unchosen tea leaves 0 of product 4.
    EXPECT_EQ(gramCell(s("Завтрак"), s("Каши"), s("Кол-во продуктов"), s("1")), s("2"));
    EXPECT_EQ(gramCell(s("Завтрак"), s("Напитки"), s("Кол-во продуктов"), s("4")), s("0"));
    // Kind 1 requests milk 2 from the oatmeal; kind 2 requests groats 8 × 0,1 = 0,8 from the
    // borscht.
    EXPECT_EQ(requested(s("1"), s("1")), s("2"));
    EXPECT_EQ(requested(s("2"), s("2")), s("0,8"));

    // The fifth itself is as it was.
    session.openBase(kFifth);
    // Applying to the sixth changes only the sixth's base: the fifth's tea is still chosen.
    EXPECT_EQ(dishCell(s("Завтрак"), s("Напитки"), s("Выбор"), s("1")), s("1"));
}

TEST_F(CycleDaysTest, AKindWithNothingChosenIsEmptiedToo)
{
    // Unchoosing the borscht leaves lunch with nothing chosen on the fifth; save still succeeds
    // because breakfast has dishes.
    dish(s("Обед"), s("Супы"), s("1"), s("0"), s("8"));
    ASSERT_EQ(CycleDays(session).save(1), CycleDays::Outcome::Done);
    session.openBase(kSixth);
    dish(s("Обед"), s("Супы"), s("1"), s("1"), s("4"));
    // The sixth's borscht, chosen with 4 portions, is unchosen because the saved lunch had
    // nothing, and its groats request falls to 0; with nothing missing the message carries no
    // list.
    EXPECT_TRUE(CycleDays(session).apply(1).missing.isEmpty());
    EXPECT_EQ(dialogue.messages.last(), s("Меню заполнено из дня цикла 1."));
    EXPECT_EQ(dishCell(s("Обед"), s("Супы"), s("Выбор"), s("1")), s("0"));
    EXPECT_EQ(requested(s("2"), s("2")), s("0"));
}

TEST_F(CycleDaysTest, ReplacingAskesAndRefusalsChangeNothing)
{
    // The first save stores all three dishes; the tea is then unchosen so a replacing save stores
    // less.
    ASSERT_EQ(CycleDays(session).save(1), CycleDays::Outcome::Done);
    dish(s("Завтрак"), s("Напитки"), s("1"), s("0"), s("20"));
    dialogue.answers = {false};
    // Saving to a number already taken asks first; answering no leaves the stored day as it was.
    EXPECT_EQ(CycleDays(session).save(1), CycleDays::Outcome::Declined);
    EXPECT_EQ(dialogue.questions, QStringList{s("День цикла 1 уже сохранён. Заменить его?")});
    const auto rows = [&] {
        GeneralBase general(session);
        // Counts the rows of the cycle-day table in the general base, opened afresh for each
        // count.
        return general.db().scalar(s("SELECT count(*) FROM \"CiklMenu\""));
    };
    EXPECT_EQ(rows(), s("5")); // two kinds, three dishes
    dialogue.answers = {true};
    EXPECT_EQ(CycleDays(session).save(1), CycleDays::Outcome::Done);
    // Answered yes, the replacement stores two kinds and the two dishes still chosen: 4 rows.
    EXPECT_EQ(rows(), s("4"));

    dialogue.messages.clear();
    // Numbers outside 1..30 get the range message, an unsaved number gets "не сохранён", and a day
    // with nothing chosen gets its own message; the stored rows stay at 4 through all of them.
    EXPECT_EQ(CycleDays(session).save(0), CycleDays::Outcome::Refused);
    EXPECT_EQ(CycleDays(session).save(31), CycleDays::Outcome::Refused);
    EXPECT_EQ(CycleDays(session).apply(2).outcome, CycleDays::Outcome::Refused);
    for (const QString &table :
         {TableNames::dishTable(s("Завтрак"), s("Каши")), TableNames::dishTable(s("Обед"), s("Супы"))})
        session.tables().setColumn(TableName{table}, ColumnName{s("Выбор")}, s("0"));
    // With both remaining dish tables cleared and the tea already unchosen, nothing is chosen on
    // the fifth, so saving is refused.
    EXPECT_EQ(CycleDays(session).save(2), CycleDays::Outcome::Refused);
    EXPECT_EQ(dialogue.messages, (QStringList{s("Номер дня цикла — от 1 до 30."), s("Номер дня цикла — от 1 до 30."),
                                              s("День цикла 2 не сохранён."),
                                              s("В меню не выбрано ни одного блюда: день цикла не сохранён.")}));
    EXPECT_EQ(rows(), s("4"));
}

TEST_F(CycleDaysTest, FirstAndLastNumbersOfAFourWeekCycleAreKeptAndDeleted)
{
    for (int number : {1, 30})
        ASSERT_EQ(CycleDays(session).save(number), CycleDays::Outcome::Done) << number;
    // 1 and 30 are the ends of the accepted range; both were saved from the fifth.
    const QList<CycleDays::Saved> kept = CycleDays(session).saved();
    ASSERT_EQ(kept.size(), 2);
    // Saved 1 then 30, number 30 comes second, its dishes listed as kind / section / name.
    EXPECT_EQ(kept.at(1).number, 30);
    EXPECT_EQ(kept.at(1).dishes,
              (QStringList{s("Завтрак / Каши / Каша овсяная"), s("Завтрак / Напитки / Чай"), s("Обед / Супы / Борщ")}));
    session.openBase(kSixth);
    for (int number : {1, 30})
        EXPECT_EQ(CycleDays(session).apply(number).outcome, CycleDays::Outcome::Done) << number;
    EXPECT_EQ(dishCell(s("Обед"), s("Супы"), s("Порций"), s("1")), s("8"));

    dialogue.messages.clear();
    // Two answers for two questions: the first remove is declined, the second done; the third
    // finds nothing saved and the fourth is out of range, and neither of those asks, as the two
    // recorded questions show.
    dialogue.answers = {false, true};
    EXPECT_EQ(CycleDays(session).remove(30), CycleDays::Outcome::Declined);
    EXPECT_EQ(CycleDays(session).remove(30), CycleDays::Outcome::Done);
    EXPECT_EQ(CycleDays(session).remove(30), CycleDays::Outcome::Refused);
    EXPECT_EQ(CycleDays(session).remove(31), CycleDays::Outcome::Refused);
    EXPECT_EQ(dialogue.questions, (QStringList{s("Удалить день цикла 30?"), s("Удалить день цикла 30?")}));
    EXPECT_EQ(dialogue.messages, (QStringList{s("День цикла 30 удалён."), s("День цикла 30 не сохранён."),
                                              s("Номер дня цикла — от 1 до 30.")}));
    ASSERT_EQ(CycleDays(session).saved().size(), 1);
    EXPECT_EQ(CycleDays(session).saved().first().number, 1);
}

TEST_F(CycleDaysTest, CommandLineSavesAndApplies)
{
    // The test's own session is closed before the separate process works on the same folder, and
    // reopened at the end to read what the process wrote.
    session.close();
    const auto cli = [&](const QStringList &args) {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        // VEDORIN_CLI_PATH is a compile-time macro naming the command-line program; each run waits
        // up to 60 seconds and yields the exit code.
        process.start(QStringLiteral(VEDORIN_CLI_PATH), args);
        process.waitForFinished(60000);
        return process.exitCode();
    };
    EXPECT_EQ(cli({s("cycle"), s("save"), s("--day"), kFifth, s("--number"), s("7")}), 0);
    // Without --yes the replace question is answered no, so the repeat save fails; with --yes it
    // replaces.
    EXPECT_NE(cli({s("cycle"), s("save"), s("--day"), kFifth, s("--number"), s("7")}), 0); // "Нет" without --yes
    EXPECT_EQ(cli({s("--yes"), s("cycle"), s("save"), s("--day"), kFifth, s("--number"), s("7")}), 0);
    EXPECT_EQ(cli({s("cycle"), s("apply"), s("--day"), kSixth, s("--number"), s("7")}), 0);
    // Number 8 was never saved, "семь" is not a number, and the last call lacks --number: each
    // fails.
    EXPECT_NE(cli({s("cycle"), s("apply"), s("--day"), kSixth, s("--number"), s("8")}), 0);
    EXPECT_NE(cli({s("cycle"), s("apply"), s("--day"), kSixth, s("--number"), s("семь")}), 0);
    EXPECT_NE(cli({s("cycle"), s("apply"), s("--day"), kSixth}), 0);
    session.openBase(kSixth);
    // The sixth now has the fifth's tea chosen with 20 portions, giving 20 × 0,002 = 0,04 of
    // product 4 requested for kind 1.
    EXPECT_EQ(dishCell(s("Завтрак"), s("Напитки"), s("Выбор"), s("1")), s("1"));
    EXPECT_EQ(dishCell(s("Завтрак"), s("Напитки"), s("Порций"), s("1")), s("20"));
    EXPECT_EQ(requested(s("1"), s("4")), s("0,04"));
}

TEST_F(CycleDaysTest, CommandLineListsDeletesAndTellsAPartialApply)
{
    // The saved day will keep "Борщ с капустой" from the fifth while the sixth still calls the
    // soup "Борщ", which makes the later apply partial.
    ASSERT_TRUE(DishBase(session).renameDish(s("Обед"), s("Супы"), s("1"), s("Борщ с капустой"))); // on the fifth only
    session.close();
    // runCli gives the exit code together with the standard output and error text of one run.
    const auto cli = [&](const QStringList &args) { return runCli(folder.path(), args); };
    // With nothing saved, the list command writes its note to standard error.
    EXPECT_EQ(cli({s("cycle"), s("list")}).err, s("Дней цикла не сохранено.\n"));
    ASSERT_EQ(cli({s("cycle"), s("save"), s("--day"), kFifth, s("--number"), s("30")}).exitCode, 0);
    const CliRun listed = cli({s("cycle"), s("list")});
    EXPECT_EQ(listed.exitCode, 0);
    // The listing is tab-separated: number, dish count, source day, and the dishes joined by "; ".
    EXPECT_EQ(listed.out, s("День цикла\tБлюд\tСохранён из меню дня\tБлюда\n"
                            "30\t3\t05.03.2025\tЗавтрак / Каши / Каша овсяная; Завтрак / Напитки / Чай; "
                            "Обед / Супы / Борщ с капустой\n"));

    // On the sixth the soup has its old name: applied in part, told by the status.
    const CliRun partly = cli({s("cycle"), s("apply"), s("--day"), kSixth, s("--number"), s("30")});
    // A partial apply exits with 3 and names the missing dishes on standard error, apart from the
    // failures below that exit with 1.
    EXPECT_EQ(partly.exitCode, 3);
    EXPECT_TRUE(partly.err.contains(s("Не найдены блюда:"))) << partly.err.toStdString();
    const CliRun noDay = cli({s("cycle"), s("apply"), s("--day"), s("07.03.2025"), s("--number"), s("30")});
    EXPECT_EQ(noDay.exitCode, 1);
    EXPECT_EQ(noDay.err, s("Нет меню на 07.03.2025: создайте его (vedorin-cli day create 07.03.2025)\n"));

    // Delete without --yes is declined (1), with --yes done (0), repeated finds nothing (1), and
    // without --number exits 2.
    EXPECT_EQ(cli({s("cycle"), s("delete"), s("--number"), s("30")}).exitCode, 1); // "Нет" without --yes
    EXPECT_EQ(cli({s("--yes"), s("cycle"), s("delete"), s("--number"), s("30")}).exitCode, 0);
    EXPECT_EQ(cli({s("--yes"), s("cycle"), s("delete"), s("--number"), s("30")}).exitCode, 1); // gone
    EXPECT_EQ(cli({s("cycle"), s("delete")}).exitCode, 2);
    // After the deletion the listing prints nothing to standard output.
    EXPECT_EQ(cli({s("cycle"), s("list")}).out, QString());
}

} // namespace
