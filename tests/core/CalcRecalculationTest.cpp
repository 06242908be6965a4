/*
 * Tests Recalculation on the tiny base. Covered are runs of the steps picked by a six-character
 * string of 0 and 1, the progress texts a run shows, what it skips, and how a failure rolls back.
 * Markup removal, numbering by grid sort, the recalculation asked for by the user and
 * whole-quantity rounding of one weight are tested too. The pending flag is setting set_1 field 1:
 * runs that finish clear it and a failed run leaves it. Expected figures are traced from the
 * fixture's prices, markups, weights and portions.
 */
#include "BaseDump.h"
#include "CalcFixture.h"
#include "core/DemoBase.h"
#include "core/calc/Calculations.h"
#include "core/calc/Recalculation.h"
#include "core/calc/WholeWeightSearch.h"
#include "core/menu/MenuEditing.h"
#include "core/menu/MenuStructure.h"
#include "core/settings/BaseSettings.h"
#include "core/store/NumberText.h"
#include "core/store/SqlName.h"
#include "core/store/StoreError.h"

namespace {

using Strings = QStringList;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class RecalculationTest : public CalcFixture
{
protected:
    // Reads the pending flag straight from the settings table, so the tests see what is stored in
    // the base.
    QString pendingFlag() { return readSetting(session.tables(), s("set_1"), 1); }
    void setPending() { writeSetting(session.tables(), s("set_1"), 1, s("1")); }
    // Closing the wait panel is recorded as an empty text; removing those leaves only the step
    // messages.
    Strings progressShown()
    {
        Strings shown = dialogue.progressTexts;
        shown.removeAll(QString());
        return shown;
    }

    Recalculation recalc{session};
};

TEST_F(RecalculationTest, WholeBaseGivesTheHandComputedFigures)
{
    setPending();
    // An empty kind argument recalculates every kind, but only the requisition of Завтрак, the
    // third argument, is recomputed, as the Обед checks below show.
    const RecalculationResult result = recalc.runSteps(s("111101"), QString(), s("Завтрак"));
    EXPECT_TRUE(result.requisitionRecomputed);
    EXPECT_EQ(gramColumn(porridges, s("Цена с наценкой")), (Strings{s("80"), s("100"), s("77"), s("675")}));
    // 16,385 = 80 × 0,15 + 100 × 0,04 + 77 × 0,005 = 12 + 4 + 0,385. Dish 2 gives 80 × 0,2 + 100 ×
    // 0,03 = 19, and Чай gives 675 × 0,002 + 77 × 0,01 = 2,12.
    EXPECT_EQ(dishCell(porridges, s("Цена 1 п"), s("1")), s("16,385"));
    EXPECT_EQ(dishCell(porridges, s("Цена 1 п"), s("2")), s("19"));
    EXPECT_EQ(dishCell(drinks, s("Цена 1 п"), s("1")), s("2,12"));
    // All-portions weights are one-portion weight × portions for every dish, chosen or not: for
    // Каша манная, 0,2 × 5 = 1 and 0,03 × 5 = 0,15.
    EXPECT_EQ(gramColumn(porridges, TableNames::dishColumn(s("2"), 2)), (Strings{s("1"), s("0,15"), s("0"), s("0")}));
    // Only the chosen Каша овсяная counts: quantities 1,5, 0,4 and 0,05 times prices with markup
    // 80, 100 and 77.
    EXPECT_EQ(gramColumn(porridges, s("Сумма")), (Strings{s("120"), s("40"), s("3,85"), s("0")}));
    EXPECT_EQ(gramColumn(drinks, s("Кол-во продуктов")), (Strings{s("0"), s("0"), s("0,2"), s("0,04")}));
    // Requested quantities add both sections, so Сахар is 0,05 + 0,2 = 0,25. Sums use prices
    // without markup: 0,4 × 50 = 20, 0,25 × 70 = 17,5 and 0,04 × 600 = 24.
    EXPECT_EQ(requisitionColumn(s("Затребовано_num_1")), (Strings{s("1,5"), s("0,4"), s("0,25"), s("0,04")}));
    EXPECT_EQ(requisitionColumn(s("Сумма_num_1")), (Strings{s("120"), s("20"), s("17,5"), s("24")}));
    // Обед was recalculated too (no prices there), its requisition was not.
    EXPECT_EQ(gramColumn(soups, TableNames::dishColumn(s("1"), 2)), (Strings{s("0"), s("0,8"), s("0"), s("0")}));
    EXPECT_EQ(requisitionColumn(s("Затребовано_num_2")), (Strings{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_EQ(pendingFlag(), s("0"));
    EXPECT_FALSE(session.pendingRecalculation());
    EXPECT_EQ(session.state().requisitionRows, 4);

    Calculations calc(session);
    session.state().moneyDecimals = 2;
    // 120 + 20 + 17,5 + 24 = 181,5, shown with the session's money decimals; with 0 decimals it
    // rounds half away from zero to 182.
    EXPECT_EQ(calc.total(TableNames::kRequisitionTable, s("Сумма_num_1")), s("181,50"));
    session.state().moneyDecimals = 0;
    EXPECT_EQ(calc.total(TableNames::kRequisitionTable, s("Сумма_num_1")), s("182"));

    // Running it again changes nothing.
    const QString before = gramColumn(porridges, s("Доп")).join('|') + requisitionColumn(s("Сумма_num_1")).join('|');
    // The second run starts from the first run's results and must reproduce them exactly.
    recalc.runSteps(s("111101"), QString(), s("Завтрак"));
    EXPECT_EQ(gramColumn(porridges, s("Доп")).join('|') + requisitionColumn(s("Сумма_num_1")).join('|'), before);
}

TEST_F(RecalculationTest, ProgressNamesKindSectionAndStep)
{
    // This runs only steps 1, 4 and 6, and only for Завтрак. Each section shows one text for step
    // 1 and one for step 4, then the requisition text appears once, under the last section.
    recalc.runSteps(s("100101"), s("Завтрак"), s("Завтрак"));
    EXPECT_EQ(
        progressShown(),
        (Strings{s("Пересчет базы данных\rРаздел: Завтрак\rПодраздел: Каши\r\rЦена с наценкой"),
                 s("Пересчет базы данных\rРаздел: Завтрак\rПодраздел: Каши\r\rОбщие количество подуктов и сумму"),
                 s("Пересчет базы данных\rРаздел: Завтрак\rПодраздел: Напитки\r\rЦена с наценкой"),
                 s("Пересчет базы данных\rРаздел: Завтрак\rПодраздел: Напитки\r\rОбщие количество подуктов и сумму"),
                 s("Пересчет базы данных\rРаздел: Завтрак\rПодраздел: Напитки\r\rЗатребовано и сумма в накладной")}));
    EXPECT_EQ(dialogue.progressTexts.last(), QString()); // the wait panel is closed
    // Only Завтрак: Обед keeps its zero prices with markup untouched by step 1.
    session.tables().setColumn(TableName{soups.gram()}, ColumnName{s("Цена с наценкой")}, s("5"));
    // With Завтрак as the only kind, Обед's grammage tables must stay untouched.
    recalc.runSteps(s("100000"), s("Завтрак"));
    EXPECT_EQ(gramCell(soups, s("Цена с наценкой"), s("1")), s("5"));
}

TEST_F(RecalculationTest, NoStepsOnlyClearThePendingFlag)
{
    setPending();
    // The stale text shows whether any step wrote to the column.
    session.tables().setColumn(TableName{porridges.gram()}, ColumnName{s("Цена с наценкой")}, s("stale"));
    const RecalculationResult result = recalc.runSteps(s("000000"), QString(), s("Завтрак"));
    EXPECT_FALSE(result.requisitionRecomputed);
    EXPECT_EQ(gramCell(porridges, s("Цена с наценкой"), s("1")), s("stale"));
    EXPECT_EQ(requisitionColumn(s("Затребовано_num_1")), (Strings{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_TRUE(progressShown().isEmpty());
    EXPECT_EQ(pendingFlag(), s("0"));
}

TEST_F(RecalculationTest, AKindWithoutSectionsIsQuietlySkipped)
{
    ASSERT_TRUE(MenuStructure(session).addKindRows(s("Полдник")));
    // The _num_3 columns belong to Полдник, the third kind here; a value typed there must survive
    // a run over a kind with no sections.
    requisition(s("Затребовано_num_3"), s("1"), s("7"));
    recalc.runSteps(s("111111"), s("Полдник"), s("Полдник"));
    EXPECT_EQ(requisition(s("Затребовано_num_3"), s("1")), s("7"));
    // Only the requisition step reports, and the section line is empty because there is no section
    // to name.
    EXPECT_EQ(progressShown(), (Strings{s("Пересчет базы данных\rРаздел: Полдник\rПодраздел: \r\rЗатребовано и "
                                          "сумма в накладной")}));
    // An unknown kind is an error, not a skip.
    EXPECT_THROW(recalc.runSteps(s("111111"), s("Ужин")), StoreError);
}

TEST_F(RecalculationTest, ASectionWithoutDishesAddsNothing)
{
    ASSERT_TRUE(MenuStructure(session).addSectionRows(s("Завтрак"), s("Выпечка")));
    const Section pastry{s("Завтрак"), s("Выпечка")};
    recalc.runSteps(s("111101"), QString(), s("Завтрак"));
    // A section with no dishes still gets prices with markup for every product but adds zero
    // quantities, so the requisition matches the run without it.
    EXPECT_EQ(gramColumn(pastry, s("Цена с наценкой")), (Strings{s("80"), s("100"), s("77"), s("675")}));
    EXPECT_EQ(gramColumn(pastry, s("Кол-во продуктов")), (Strings{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_EQ(requisitionColumn(s("Затребовано_num_1")), (Strings{s("1,5"), s("0,4"), s("0,25"), s("0,04")}));
}

TEST_F(RecalculationTest, AnErrorRollsBackTheWholeRunAndKeepsTheFlag)
{
    setPending();
    // Напитки lost a dish column: the run fails there, after Каши was computed.
    session.tables().dropColumn(TableName{drinks.gram()}, ColumnName{TableNames::dishColumn(s("1"), 2)});
    EXPECT_THROW(recalc.runSteps(s("111101"), QString(), s("Завтрак")), StoreError);
    // Everything the failed run wrote, Каши included, is back at the fixture's zeros.
    EXPECT_EQ(gramColumn(porridges, s("Цена с наценкой")), (Strings{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_EQ(dishCell(porridges, s("Цена 1 п"), s("1")), s("0"));
    EXPECT_EQ(pendingFlag(), s("1"));
    EXPECT_EQ(dialogue.progressTexts.last(), QString());
    // No transaction is left open after the exception.
    EXPECT_EQ(session.db().transactionDepth(), 0);
}

TEST_F(RecalculationTest, RemovingTheMarkupRecomputesPricesWithMarkupDishesAndSums)
{
    recalc.runSteps(s("111101"), QString(), s("Завтрак"));
    // Removing the markup zeroes Завтрак's markups and recomputes. Dish 1 becomes 80 × 0,15 + 50 ×
    // 0,04 + 70 × 0,005 = 14,35, and Крупа's section sum becomes 0,4 × 50 = 20.
    ASSERT_TRUE(recalc.removeMarkup(s("Завтрак")));
    EXPECT_EQ(requisitionColumn(s("Наценка_num_1")), (Strings{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_EQ(gramColumn(porridges, s("Цена с наценкой")), (Strings{s("80"), s("50"), s("70"), s("600")}));
    EXPECT_EQ(dishCell(porridges, s("Цена 1 п"), s("1")), s("14,35"));
    EXPECT_EQ(gramColumn(porridges, s("Сумма")), (Strings{s("120"), s("20"), s("3,5"), s("0")}));
    // The requisition uses prices without markup: it stays as it was.
    EXPECT_EQ(requisitionColumn(s("Сумма_num_1")), (Strings{s("120"), s("20"), s("17,5"), s("24")}));
}

TEST_F(RecalculationTest, NumberingFollowsTheGridsSortOrder)
{
    struct Case
    {
        GridSort sort;
        Strings numbers; // "№" of products 1..4
    };
    // Sorted by name, Крупа comes first, so Молоко gets 2. Sorted by price descending, Чай 600,
    // Молоко 80, Сахар 70 and Крупа 50 get 1..4. "Нет" or no direction keeps id order.
    const Case cases[] = {
        {{s("Нет"), SortDirection::Descending}, {s("1"), s("2"), s("3"), s("4")}},
        {{s("Материальные ценности"), SortDirection::Ascending}, {s("2"), s("1"), s("3"), s("4")}},
        {{s("Цена"), SortDirection::Descending}, {s("2"), s("4"), s("3"), s("1")}},
        {{s("Цена"), SortDirection::None}, {s("1"), s("2"), s("3"), s("4")}},
    };
    for (const Case &c : cases) {
        // The returned count is the number of rows numbered, here all four products.
        EXPECT_EQ(recalc.numberInOrder(s("1"), c.sort), 4);
        EXPECT_EQ(requisitionColumn(s("№")), c.numbers) << c.sort.item.toStdString();
    }
}

TEST_F(RecalculationTest, RecalculatingOnRequestAsksAndRefusesAnEmptyBase)
{
    // The first answer declines the question, so no sums are written.
    dialogue.answers = {false};
    EXPECT_FALSE(recalc.recalculateBase(s("Завтрак")));
    EXPECT_EQ(dialogue.questions, (Strings{s("Произвести перерасчет базы?")}));
    EXPECT_EQ(requisitionColumn(s("Сумма_num_1")), (Strings{s("0"), s("0"), s("0"), s("0")}));
    dialogue.answers = {true};
    EXPECT_TRUE(recalc.recalculateBase(s("Завтрак")));
    EXPECT_EQ(requisitionColumn(s("Сумма_num_1")), (Strings{s("120"), s("20"), s("17,5"), s("24")}));

    // With every row of that table deleted, both the recalculation and the markup removal refuse
    // to run.
    session.db().exec(s("DELETE FROM \"Nakladnaya\""));
    EXPECT_FALSE(recalc.recalculateBase(s("Завтрак")));
    EXPECT_EQ(dialogue.messages.last(), s("Ваша база пуста\rЧто вы собрались пересчитывать?"));
    EXPECT_FALSE(recalc.removeMarkup(s("Завтрак")));
}

TEST(DemoRecalculation, TheDemoBaseShipsRecalculated)
{
    TestFolder folder;
    ScriptedDialogue dialogue;
    DemoBase::create(folder.path(), dialogue);
    // Creating the demo base shows no progress step, at most the closing empty text.
    EXPECT_TRUE(dialogue.progressTexts.isEmpty() || dialogue.progressTexts == QStringList{QString()});
    Session session(folder.path(), dialogue);
    session.openBase(QString());
    EXPECT_FALSE(session.pendingRecalculation());
    const QString breakfast = session.kinds().value(0);
    const QString firstSection = session.sections(breakfast).value(0);
    EXPECT_NE(session.db().scalar(QStringLiteral("SELECT \"Цена 1 п\" FROM ") +
                                  sqlName(TableNames::dishTable(breakfast, firstSection))),
              s("0"));
    // Computed already: the same recalculation finds nothing to change.
    const std::string shipped = dumpBase(session.db());
    // Equal dumps show that the shipped figures already match a fresh recalculation.
    Recalculation(session).runSteps(s("111101"), QString(), breakfast);
    EXPECT_EQ(dumpBase(session.db()), shipped);
}

// "Целое кол-во продуктов" on Каша овсяная (dish 1 of Каши).
class WholeQuantityTest : public RecalculationTest
{
protected:
    // Sets the product's one-portion weight in Каша овсяная, then asks for the weight that makes
    // its all-portions quantity whole for the given portions.
    WholeQuantityResult run(const char *w1, const char *portions, const QString &product = s("1"))
    {
        weight(porridges, s("1"), product, s(w1));
        return recalc.roundToWholeQuantity(porridges.kind, porridges.name, s("1"), product, s(portions));
    }
};

TEST_F(WholeQuantityTest, FindsTheWeightThatMakesAWholeQuantity)
{
    recalc.runSteps(s("111101"), QString(), s("Завтрак"));
    // 0,0153 × 120 = 1,836; the search settles on an all-portions weight of 1,000 and a
    // one-portion weight near 1/120.
    const WholeQuantityResult r = run("0,0153", "120");
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.weightAll, s("1,000"));
    // m is 833 additions of 0,00001: stored as the walk leaves it, 0,00833 to
    // five decimals.
    EXPECT_EQ(NumberText::displayNumber(r.weightOne, 5), s("0,00833"));
    // The stored text is exactly the walk's double, not a rounded 0,00833.
    EXPECT_EQ(r.weightOne, NumberText::fromDouble(WholeWeightSearch::walk(0.0153, 120).weight));
    EXPECT_EQ(gramCell(porridges, TableNames::dishColumn(s("1"), 1), s("1")), r.weightOne);
    EXPECT_EQ(gramCell(porridges, TableNames::dishColumn(s("1"), 2), s("1")), s("1,000"));
    // The dish price and, the dish being chosen, the section figures follow.
    EXPECT_EQ(NumberText::displayNumber(r.dishPrice, 4), s("5,0514")); // 80·0,00833 + 4 + 0,385
    EXPECT_EQ(dishCell(porridges, s("Цена 1 п"), s("1")), r.dishPrice);
    EXPECT_TRUE(r.dishChosen);
    EXPECT_EQ(r.quantity, s("1"));
    // The dish being chosen, the section quantity becomes the new whole 1, and its sum is 1 × 80.
    EXPECT_EQ(r.sum, s("80"));
    EXPECT_EQ(gramCell(porridges, s("Кол-во продуктов"), s("1")), s("1"));
    EXPECT_TRUE(dialogue.messages.isEmpty());
}

TEST_F(WholeQuantityTest, RefusalsStoreNothing)
{
    struct Case
    {
        const char *w1;
        const char *weightAll;
        const char *portions;
        const char *message;
    };
    // Each case gives the one-portion weight, the stored all-portions weight, the portions typed
    // and the single message expected. 0,005 × 120 = 0,6 leaves zero whole units, 0,9996 counts as
    // already whole, and 0,4 portions is refused like an empty count.
    const Case cases[] = {
        {"0,0153", "0", "", "Не указано количество порций"},
        {"0,0153", "0", "0,4", "Не указано количество порций"},
        {"0", "0", "120", "Не указан примерная граммовка"},
        {"0,005", "0", "120", "Вы хотите получить НОЛЬ целых?\rЯ не буду это делать"},
        {"0,0153", "0,9996", "120", "Количество продуктов и так целое число"},
    };
    for (const Case &c : cases) {
        dialogue.messages.clear();
        session.tables().writeCell(TableName{porridges.gram()}, ColumnName{TableNames::dishColumn(s("1"), 2)}, s("1"),
                                   s(c.weightAll));
        const WholeQuantityResult r = run(c.w1, c.portions);
        EXPECT_FALSE(r.done) << c.message;
        EXPECT_EQ(dialogue.messages, Strings{s(c.message)});
        // A refusal leaves the one-portion weight as it was written.
        EXPECT_EQ(gramCell(porridges, TableNames::dishColumn(s("1"), 1), s("1")), s(c.w1));
    }
    // No product row selected: nothing at all.
    dialogue.messages.clear();
    // An empty product id does nothing and shows no message.
    EXPECT_FALSE(recalc.roundToWholeQuantity(porridges.kind, porridges.name, s("1"), QString(), s("120")).done);
    EXPECT_TRUE(dialogue.messages.isEmpty());
}

} // namespace

namespace {

// A section added or copied on the settings page is priced with its own
// kind's markups at once, and the base asks for the whole recalculation until
// the canteen page has run it, even when the program is closed first.
TEST_F(RecalculationTest, NewAndCopiedSectionsArePricedForTheirKindAtOnce)
{
    // Обед, kind 2, gets a price and markup for Крупа: 50 plus 20 % is 60.
    requisition(s("Цена_num_2"), s("2"), s("50"));
    requisition(s("Наценка_num_2"), s("2"), s("20"));
    recalc.runSteps(s("111101"), QString());
    const Section garnish{s("Обед"), s("Гарниры")};
    const Section copied{s("Обед"), s("Каши")};

    // Adding a section prices it with its own kind's columns at once and sets the pending flag.
    ASSERT_TRUE(MenuStructure(session).addSection(garnish.kind, garnish.name));
    EXPECT_EQ(gramColumn(garnish, s("Цена с наценкой")), (Strings{s("0"), s("60"), s("0"), s("0")}));
    EXPECT_EQ(pendingFlag(), s("1"));

    // Cleared here, so the pending state found after reopening must come from the copy.
    session.clearPendingRecalculation();
    ASSERT_TRUE(MenuEditing(session).renameSection(MenuEditing::Mode::Copy, s("Завтрак"), s("Каши"), s("Обед")));
    // Not Завтрак's 100 for Крупа, and the dish price follows: 0,04 × 60.
    EXPECT_EQ(gramColumn(copied, s("Цена с наценкой")), (Strings{s("0"), s("60"), s("0"), s("0")}));
    EXPECT_EQ(dishCell(copied, s("Цена 1 п"), s("1")), s("2,4"));
    EXPECT_EQ(gramColumn(porridges, s("Цена с наценкой")), (Strings{s("80"), s("100"), s("77"), s("675")}))
        << "the original keeps its own kind's prices";

    // Closing the program now: the next opening still runs the recalculation.
    session.openBase(QString());
    EXPECT_TRUE(session.pendingRecalculation());
}

} // namespace
