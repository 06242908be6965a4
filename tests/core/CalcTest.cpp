/*
 * Tests each Calculations step on its own on the tiny base: prices with markup, dish prices,
 * all-portions weights, section totals, product sums, requested quantities, requisition sums and
 * formatted totals. Each test runs only the steps it needs, in the order the recalculation uses,
 * because each step reads columns written by the step before. Returned TextsById maps pair ids
 * with the texts written, and cell texts that do not read as numbers count as zero.
 */
#include "CalcFixture.h"
#include "core/calc/Calculations.h"

namespace {

using Strings = QStringList;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class CalcTest : public CalcFixture
{
protected:
    Calculations calc{session};
};

TEST_F(CalcTest, PriceWithMarkupUsesTheKindsPriceAndMarkup)
{
    // The last argument selects the kind columns of price and markup, here the _num_1 columns of
    // Завтрак.
    calc.computePricesWithMarkup(porridges.kind, porridges.name, QStringLiteral("1"));
    // Markup 0 keeps the price, 100 doubles it, 12,5 is read with its comma.
    EXPECT_EQ(gramColumn(porridges, s("Цена с наценкой")), (Strings{s("80"), s("100"), s("77"), s("675")}));
    // Another section is left alone until it is recalculated.
    EXPECT_EQ(gramColumn(drinks, s("Цена с наценкой")), (Strings{s("0"), s("0"), s("0"), s("0")}));
}

TEST_F(CalcTest, DishPriceIsTheSumOfPriceWithMarkupTimesOnePortionWeight)
{
    calc.computePricesWithMarkup(porridges.kind, porridges.name, QStringLiteral("1"));
    // Only the dish asked for.
    EXPECT_EQ(calc.computeDishPrices(porridges.kind, porridges.name, QStringLiteral("1")),
              (TextsById{{s("1"), s("16,385")}}));
    // Asking for dish 1 alone leaves dish 2's price at its stored 0.
    EXPECT_EQ(dishCell(porridges, s("Цена 1 п"), QStringLiteral("2")), s("0"));
    // Every dish of the section.
    EXPECT_EQ(calc.computeDishPrices(porridges.kind, porridges.name),
              (TextsById{{s("1"), s("16,385")}, {s("2"), s("19")}}));
    EXPECT_EQ(dishCell(porridges, s("Цена 1 п"), QStringLiteral("2")), s("19"));
    // An unknown dish changes nothing.
    EXPECT_TRUE(calc.computeDishPrices(porridges.kind, porridges.name, QStringLiteral("99")).isEmpty());
}

TEST_F(CalcTest, WeightOfAllPortionsForOneProductOneDishOrAll)
{
    // Column 2 of a dish holds its all-portions weight, one-portion weight × portions.
    const QString all1 = TableNames::dishColumn(QStringLiteral("1"), 2);
    const QString all2 = TableNames::dishColumn(QStringLiteral("2"), 2);
    // Dish 1 and product 1 only: 0,15 × 10 = 1,5.
    EXPECT_EQ(calc.computeAllPortionsWeights(porridges.kind, porridges.name, QStringLiteral("1"), QStringLiteral("1")),
              (TextsById{{s("1"), s("1,5")}}));
    EXPECT_EQ(gramColumn(porridges, all1), (Strings{s("1,5"), s("0"), s("0"), s("0")}));
    // Dish 1, every product: 0,04 × 10 = 0,4 and 0,005 × 10 = 0,05; dish 2 is untouched.
    calc.computeAllPortionsWeights(porridges.kind, porridges.name, QStringLiteral("1"));
    EXPECT_EQ(gramColumn(porridges, all1), (Strings{s("1,5"), s("0,4"), s("0,05"), s("0")}));
    EXPECT_EQ(gramColumn(porridges, all2), (Strings{s("0"), s("0"), s("0"), s("0")}));
    // Over the whole section the returned map is empty, but dish 2's column is still written: 0,2
    // × 5 = 1.
    EXPECT_TRUE(calc.computeAllPortionsWeights(porridges.kind, porridges.name).isEmpty());
    EXPECT_EQ(gramColumn(porridges, all2), (Strings{s("1"), s("0,15"), s("0"), s("0")}));
}

TEST_F(CalcTest, SectionQuantitiesCountOnlyChosenDishesAndUseThePriceWithMarkup)
{
    calc.computePricesWithMarkup(porridges.kind, porridges.name, QStringLiteral("1"));
    calc.computeAllPortionsWeights(porridges.kind, porridges.name);
    // A quantity is the all-portions weight summed over chosen dishes, and a sum is quantity ×
    // price with markup, for example 0,05 × 77 = 3,85.
    const GramFigures figures = calc.computeSectionTotals(porridges.kind, porridges.name);
    const Strings quantities = {s("1,5"), s("0,4"), s("0,05"), s("0")};
    const Strings sums = {s("120"), s("40"), s("3,85"), s("0")};
    EXPECT_EQ(gramColumn(porridges, s("Кол-во продуктов")), quantities);
    EXPECT_EQ(gramColumn(porridges, s("Сумма")), sums);
    EXPECT_EQ(figures.quantity.value(s("3")), s("0,05"));
    EXPECT_EQ(figures.sum.value(s("2")), s("40"));

    // Choosing the second dish as well adds its weights.
    dish(porridges, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("1"));
    calc.computeSectionTotals(porridges.kind, porridges.name);
    // With both dishes chosen, Молоко is 1,5 + 1 = 2,5 and Крупа is 0,4 + 0,15 = 0,55.
    EXPECT_EQ(gramColumn(porridges, s("Кол-во продуктов")), (Strings{s("2,5"), s("0,55"), s("0,05"), s("0")}));

    // With no chosen dish every quantity and sum becomes 0.
    dish(porridges, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"));
    dish(porridges, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"));
    calc.computeSectionTotals(porridges.kind, porridges.name);
    EXPECT_EQ(gramColumn(porridges, s("Кол-во продуктов")), (Strings{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_EQ(gramColumn(porridges, s("Сумма")), (Strings{s("0"), s("0"), s("0"), s("0")}));
}

TEST_F(CalcTest, SectionSumFollowsAChangedPriceWithMarkup)
{
    session.tables().setColumn(TableName{porridges.gram()}, ColumnName{s("Кол-во продуктов")}, s("2"));
    session.tables().setColumn(TableName{porridges.gram()}, ColumnName{s("Цена с наценкой")}, s("1,25"));
    // Product sums use the stored quantity and price with markup, 2 × 1,25 = 2,5, without
    // recomputing either.
    EXPECT_EQ(calc.computeProductSums(porridges.kind, porridges.name).value(s("4")), s("2,5"));
    EXPECT_EQ(gramColumn(porridges, s("Сумма")), (Strings{s("2,5"), s("2,5"), s("2,5"), s("2,5")}));
}

TEST_F(CalcTest, RequisitionAddsTheSectionsAndUsesThePriceWithoutMarkup)
{
    // Each section needs its prices with markup, weights and totals before the requisition can add
    // them up.
    for (const Section &sec : {porridges, drinks}) {
        calc.computePricesWithMarkup(sec.kind, sec.name, QStringLiteral("1"));
        calc.computeAllPortionsWeights(sec.kind, sec.name);
        calc.computeSectionTotals(sec.kind, sec.name);
    }
    // Section sums use the price with markup ...
    EXPECT_EQ(gramColumn(drinks, s("Сумма")), (Strings{s("0"), s("0"), s("15,4"), s("27")}));
    // Requested quantities add the section quantities: Сахар is 0,05 from Каши + 0,2 from Напитки
    // = 0,25. Отпущено is set equal to them.
    calc.computeRequestedQuantities(s("Завтрак"), QStringLiteral("1"));
    EXPECT_EQ(requisitionColumn(s("Затребовано_num_1")), (Strings{s("1,5"), s("0,4"), s("0,25"), s("0,04")}));
    EXPECT_EQ(requisitionColumn(s("Отпущено_num_1")), requisitionColumn(s("Затребовано_num_1")));
    // ... the requisition the price without it.
    EXPECT_EQ(requisitionColumn(s("Сумма_num_1")), (Strings{s("120"), s("20"), s("17,5"), s("24")}));
    // The other kind's columns are untouched.
    EXPECT_EQ(requisitionColumn(s("Затребовано_num_2")), (Strings{s("0"), s("0"), s("0"), s("0")}));
}

TEST_F(CalcTest, RequisitionSumOfOneProductAndTheTotal)
{
    requisition(s("Затребовано_num_1"), QStringLiteral("1"), s("1,5"));
    requisition(s("Затребовано_num_1"), QStringLiteral("4"), s("0,04"));
    // Only product 1 is summed, 1,5 × 80 = 120. Product 4's Сумма keeps 0, which is why the total
    // is 120,00.
    const RequisitionSums one = calc.computeRequisitionSums(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(one.sum, (TextsById{{s("1"), s("120")}}));
    EXPECT_EQ(requisition(s("Сумма_num_1"), QStringLiteral("4")), s("0"));
    EXPECT_EQ(one.total, s("120,00"));
    // Summing all products adds 0,04 × 600 = 24, for a total of 144,00 with two money decimals.
    const RequisitionSums all = calc.computeRequisitionSums(QStringLiteral("1"));
    EXPECT_EQ(all.sum.value(s("4")), s("24"));
    EXPECT_EQ(all.total, s("144,00"));
}

TEST_F(CalcTest, KindWithoutSectionsKeepsItsRequisition)
{
    requisition(s("Затребовано_num_2"), QStringLiteral("1"), s("7"));
    // Deleting Обед's only section leaves the kind without sections: its requested value 7 is kept
    // and Отпущено stays 0.
    session.tables().deleteRowsWhere(TableName{TableNames::sectionTable(s("Обед"))}, ColumnName{s("Раздел меню")},
                                     s("Супы"));
    calc.computeRequestedQuantities(s("Обед"), QStringLiteral("2"));
    EXPECT_EQ(requisition(s("Затребовано_num_2"), QStringLiteral("1")), s("7"));
    EXPECT_EQ(requisition(s("Отпущено_num_2"), QStringLiteral("1")), s("0"));
}

TEST_F(CalcTest, TotalRoundsTheShownDecimalValueHalvesAwayFromZero)
{
    // 18,525 is 18,524999… as a double: the decimal value is what rounds.
    session.tables().writeCell(TableName{porridges.dishes()}, ColumnName{s("Цена 1 п")}, QStringLiteral("1"),
                               s("18,025"));
    session.tables().writeCell(TableName{porridges.dishes()}, ColumnName{s("Цена 1 п")}, QStringLiteral("2"), s("0,5"));
    session.tables().writeCell(TableName{porridges.dishes()}, ColumnName{s("Выбор")}, QStringLiteral("2"), s("1"));
    struct Case
    {
        int decimals;
        int chosenOnly;
        const char *shown;
    };
    // Both dishes are chosen: 18,025 + 0,5 = 18,525, shown as 18,53, 19 and 18,5 for 2, 0 and 1
    // decimals.
    for (const Case &c : {Case{2, 1, "18,53"}, Case{0, 1, "19"}, Case{1, 1, "18,5"}}) {
        session.state().moneyDecimals = c.decimals;
        EXPECT_EQ(
            calc.total(porridges.dishes(), s("Цена 1 п"), c.chosenOnly ? TotalOver::ChosenDishes : TotalOver::AllRows),
            s(c.shown))
            << c.decimals;
    }
    session.tables().writeCell(TableName{porridges.dishes()}, ColumnName{s("Выбор")}, QStringLiteral("2"), s("0"));
    session.state().moneyDecimals = 2;
    // With dish 2 unchosen, chosen-only gives 18,025, shown as 18,03, while the default counts all
    // rows and gives 18,53.
    EXPECT_EQ(calc.total(porridges.dishes(), s("Цена 1 п"), TotalOver::ChosenDishes), s("18,03"));
    EXPECT_EQ(calc.total(porridges.dishes(), s("Цена 1 п")), s("18,53"));
    // No chosen dish, an empty table: a formatted zero.
    session.tables().writeCell(TableName{porridges.dishes()}, ColumnName{s("Выбор")}, QStringLiteral("1"), s("0"));
    EXPECT_EQ(calc.total(porridges.dishes(), s("Цена 1 п"), TotalOver::ChosenDishes), s("0,00"));
    session.state().moneyDecimals = 0;
    // A column of text sums to zero, shown with 0 decimals as 0.
    EXPECT_EQ(calc.total(TableNames::kKindsTable, s("Вид меню")), s("0"));
}

TEST_F(CalcTest, TextsThatAreNotNumbersCountAsZero)
{
    // A price written as a word becomes 0, and an empty markup counts as 0, so Крупа keeps 50.
    requisition(s("Цена_num_1"), QStringLiteral("1"), s("восемьдесят"));
    requisition(s("Наценка_num_1"), QStringLiteral("2"), s(""));
    // A dot decimal is still read: dish 1 costs 0 + 50 × 0,04 + 77 × 0,005 = 2,385, and the "x"
    // weight counts as zero.
    weight(porridges, QStringLiteral("1"), QStringLiteral("3"), s("0.005"));
    weight(porridges, QStringLiteral("1"), QStringLiteral("4"), s("x"));
    // Portions written as a word count as zero, so dish 2's all-portions weights are all 0.
    dish(porridges, QStringLiteral("2"), s("пять"), QStringLiteral("0"));
    calc.computePricesWithMarkup(porridges.kind, porridges.name, QStringLiteral("1"));
    EXPECT_EQ(gramColumn(porridges, s("Цена с наценкой")), (Strings{s("0"), s("50"), s("77"), s("675")}));
    EXPECT_EQ(calc.computeDishPrices(porridges.kind, porridges.name).value(s("1")), s("2,385"));
    calc.computeAllPortionsWeights(porridges.kind, porridges.name);
    EXPECT_EQ(gramColumn(porridges, TableNames::dishColumn(s("2"), 2)), (Strings{s("0"), s("0"), s("0"), s("0")}));
}

} // namespace
