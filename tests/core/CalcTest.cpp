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
    calc.RaschetCenSNac(kashi.kind, kashi.name, QStringLiteral("1"));
    // Markup 0 keeps the price, 100 doubles it, 12,5 is read with its comma.
    EXPECT_EQ(gramColumn(kashi, s("Цена с наценкой")), (Strings{s("80"), s("100"), s("77"), s("675")}));
    // Another section is left alone until it is recalculated.
    EXPECT_EQ(gramColumn(napitki, s("Цена с наценкой")), (Strings{s("0"), s("0"), s("0"), s("0")}));
}

TEST_F(CalcTest, DishPriceIsTheSumOfPriceWithMarkupTimesOnePortionWeight)
{
    calc.RaschetCenSNac(kashi.kind, kashi.name, QStringLiteral("1"));
    // Only the dish asked for.
    EXPECT_EQ(calc.RaschetCenBlud(kashi.kind, kashi.name, QStringLiteral("1")), (TextsById{{s("1"), s("16,385")}}));
    EXPECT_EQ(dishCell(kashi, s("Цена 1 п"), QStringLiteral("2")), s("0"));
    // Every dish of the section.
    EXPECT_EQ(calc.RaschetCenBlud(kashi.kind, kashi.name), (TextsById{{s("1"), s("16,385")}, {s("2"), s("19")}}));
    EXPECT_EQ(dishCell(kashi, s("Цена 1 п"), QStringLiteral("2")), s("19"));
    // An unknown dish changes nothing.
    EXPECT_TRUE(calc.RaschetCenBlud(kashi.kind, kashi.name, QStringLiteral("99")).isEmpty());
}

TEST_F(CalcTest, WeightOfAllPortionsForOneProductOneDishOrAll)
{
    const QString all1 = TableNames::dishColumn(QStringLiteral("1"), 2);
    const QString all2 = TableNames::dishColumn(QStringLiteral("2"), 2);
    EXPECT_EQ(calc.RaschetKolGram(kashi.kind, kashi.name, QStringLiteral("1"), QStringLiteral("1")),
              (TextsById{{s("1"), s("1,5")}}));
    EXPECT_EQ(gramColumn(kashi, all1), (Strings{s("1,5"), s("0"), s("0"), s("0")}));
    calc.RaschetKolGram(kashi.kind, kashi.name, QStringLiteral("1"));
    EXPECT_EQ(gramColumn(kashi, all1), (Strings{s("1,5"), s("0,4"), s("0,05"), s("0")}));
    EXPECT_EQ(gramColumn(kashi, all2), (Strings{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_TRUE(calc.RaschetKolGram(kashi.kind, kashi.name).isEmpty());
    EXPECT_EQ(gramColumn(kashi, all2), (Strings{s("1"), s("0,15"), s("0"), s("0")}));
}

TEST_F(CalcTest, SectionQuantitiesCountOnlyChosenDishesAndUseThePriceWithMarkup)
{
    calc.RaschetCenSNac(kashi.kind, kashi.name, QStringLiteral("1"));
    calc.RaschetKolGram(kashi.kind, kashi.name);
    const GramFigures figures = calc.RaschetGramSumObs(kashi.kind, kashi.name);
    const Strings quantities = {s("1,5"), s("0,4"), s("0,05"), s("0")};
    const Strings sums = {s("120"), s("40"), s("3,85"), s("0")};
    EXPECT_EQ(gramColumn(kashi, s("Кол-во продуктов")), quantities);
    EXPECT_EQ(gramColumn(kashi, s("Сумма")), sums);
    EXPECT_EQ(figures.quantity.value(s("3")), s("0,05"));
    EXPECT_EQ(figures.sum.value(s("2")), s("40"));

    // Choosing the second dish as well adds its weights.
    dish(kashi, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("1"));
    calc.RaschetGramSumObs(kashi.kind, kashi.name);
    EXPECT_EQ(gramColumn(kashi, s("Кол-во продуктов")), (Strings{s("2,5"), s("0,55"), s("0,05"), s("0")}));

    // With no chosen dish every quantity and sum becomes 0.
    dish(kashi, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"));
    dish(kashi, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"));
    calc.RaschetGramSumObs(kashi.kind, kashi.name);
    EXPECT_EQ(gramColumn(kashi, s("Кол-во продуктов")), (Strings{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_EQ(gramColumn(kashi, s("Сумма")), (Strings{s("0"), s("0"), s("0"), s("0")}));
}

TEST_F(CalcTest, SectionSumFollowsAChangedPriceWithMarkup)
{
    session.tables().setColumn(TableName{kashi.gram()}, ColumnName{s("Кол-во продуктов")}, s("2"));
    session.tables().setColumn(TableName{kashi.gram()}, ColumnName{s("Цена с наценкой")}, s("1,25"));
    EXPECT_EQ(calc.RaschetSumObs_v_Gram(kashi.kind, kashi.name).value(s("4")), s("2,5"));
    EXPECT_EQ(gramColumn(kashi, s("Сумма")), (Strings{s("2,5"), s("2,5"), s("2,5"), s("2,5")}));
}

TEST_F(CalcTest, RequisitionAddsTheSectionsAndUsesThePriceWithoutMarkup)
{
    for (const Section &sec : {kashi, napitki}) {
        calc.RaschetCenSNac(sec.kind, sec.name, QStringLiteral("1"));
        calc.RaschetKolGram(sec.kind, sec.name);
        calc.RaschetGramSumObs(sec.kind, sec.name);
    }
    // Section sums use the price with markup ...
    EXPECT_EQ(gramColumn(napitki, s("Сумма")), (Strings{s("0"), s("0"), s("15,4"), s("27")}));
    calc.RaschetZatrebovanoSumm(s("Завтрак"), QStringLiteral("1"));
    EXPECT_EQ(naklColumn(s("Затребовано_num_1")), (Strings{s("1,5"), s("0,4"), s("0,25"), s("0,04")}));
    EXPECT_EQ(naklColumn(s("Отпущено_num_1")), naklColumn(s("Затребовано_num_1")));
    // ... the requisition the price without it.
    EXPECT_EQ(naklColumn(s("Сумма_num_1")), (Strings{s("120"), s("20"), s("17,5"), s("24")}));
    // The other kind's columns are untouched.
    EXPECT_EQ(naklColumn(s("Затребовано_num_2")), (Strings{s("0"), s("0"), s("0"), s("0")}));
}

TEST_F(CalcTest, RequisitionSumOfOneProductAndTheTotal)
{
    nakl(s("Затребовано_num_1"), QStringLiteral("1"), s("1,5"));
    nakl(s("Затребовано_num_1"), QStringLiteral("4"), s("0,04"));
    const NaklSums one = calc.RaschetSumNakl(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(one.sum, (TextsById{{s("1"), s("120")}}));
    EXPECT_EQ(nakl(s("Сумма_num_1"), QStringLiteral("4")), s("0"));
    EXPECT_EQ(one.itogo, s("120,00"));
    const NaklSums all = calc.RaschetSumNakl(QStringLiteral("1"));
    EXPECT_EQ(all.sum.value(s("4")), s("24"));
    EXPECT_EQ(all.itogo, s("144,00"));
}

TEST_F(CalcTest, KindWithoutSectionsKeepsItsRequisition)
{
    nakl(s("Затребовано_num_2"), QStringLiteral("1"), s("7"));
    session.tables().deleteRowsWhere(TableName{TableNames::sectionTable(s("Обед"))}, ColumnName{s("Раздел меню")},
                                     s("Супы"));
    calc.RaschetZatrebovanoSumm(s("Обед"), QStringLiteral("2"));
    EXPECT_EQ(nakl(s("Затребовано_num_2"), QStringLiteral("1")), s("7"));
    EXPECT_EQ(nakl(s("Отпущено_num_2"), QStringLiteral("1")), s("0"));
}

TEST_F(CalcTest, ItogoRoundsTheShownDecimalValueHalvesAwayFromZero)
{
    // 18,525 is 18,524999… as a double: the decimal value is what rounds.
    session.tables().writeCell(TableName{kashi.dishes()}, ColumnName{s("Цена 1 п")}, QStringLiteral("1"), s("18,025"));
    session.tables().writeCell(TableName{kashi.dishes()}, ColumnName{s("Цена 1 п")}, QStringLiteral("2"), s("0,5"));
    session.tables().writeCell(TableName{kashi.dishes()}, ColumnName{s("Выбор")}, QStringLiteral("2"), s("1"));
    struct Case
    {
        int toch;
        int chosenOnly;
        const char *shown;
    };
    for (const Case &c : {Case{2, 1, "18,53"}, Case{0, 1, "19"}, Case{1, 1, "18,5"}}) {
        session.state().toch_deng = c.toch;
        EXPECT_EQ(calc.Itogo(kashi.dishes(), s("Цена 1 п"), c.chosenOnly), s(c.shown)) << c.toch;
    }
    session.tables().writeCell(TableName{kashi.dishes()}, ColumnName{s("Выбор")}, QStringLiteral("2"), s("0"));
    session.state().toch_deng = 2;
    EXPECT_EQ(calc.Itogo(kashi.dishes(), s("Цена 1 п"), 1), s("18,03"));
    EXPECT_EQ(calc.Itogo(kashi.dishes(), s("Цена 1 п"), 0), s("18,53"));
    // No chosen dish, an empty table: a formatted zero.
    session.tables().writeCell(TableName{kashi.dishes()}, ColumnName{s("Выбор")}, QStringLiteral("1"), s("0"));
    EXPECT_EQ(calc.Itogo(kashi.dishes(), s("Цена 1 п"), 1), s("0,00"));
    session.state().toch_deng = 0;
    EXPECT_EQ(calc.Itogo(TableNames::kRazdel, s("Вид меню"), 0), s("0"));
}

TEST_F(CalcTest, TextsThatAreNotNumbersCountAsZero)
{
    nakl(s("Цена_num_1"), QStringLiteral("1"), s("восемьдесят"));
    nakl(s("Наценка_num_1"), QStringLiteral("2"), s(""));
    weight(kashi, QStringLiteral("1"), QStringLiteral("3"), s("0.005"));
    weight(kashi, QStringLiteral("1"), QStringLiteral("4"), s("x"));
    dish(kashi, QStringLiteral("2"), s("пять"), QStringLiteral("0"));
    calc.RaschetCenSNac(kashi.kind, kashi.name, QStringLiteral("1"));
    EXPECT_EQ(gramColumn(kashi, s("Цена с наценкой")), (Strings{s("0"), s("50"), s("77"), s("675")}));
    EXPECT_EQ(calc.RaschetCenBlud(kashi.kind, kashi.name).value(s("1")), s("2,385"));
    calc.RaschetKolGram(kashi.kind, kashi.name);
    EXPECT_EQ(gramColumn(kashi, TableNames::dishColumn(s("2"), 2)), (Strings{s("0"), s("0"), s("0"), s("0")}));
}

} // namespace
