// The nutrition check: totals of the chosen dishes of a kind, their share of
// the daily need and the meal's band, the per-kind setting and the command line.
#include "CliProcess.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/menu/MenuStructure.h"
#include "core/nutrition/KindMeals.h"
#include "core/nutrition/NutritionCheck.h"
#include "core/store/TableNames.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace NutritionNorms;

// Shorthand for turning the UTF-8 Cyrillic literals into QString.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Each test starts from the tiny base with three dishes written into the breakfast kind Завтрак.
// Two are chosen and one is not.
class NutritionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
        // Каша овсяная and Чай chosen; Каша манная not, whatever it holds.
        dish(s("Каши"), s("1"), s("1"), s("300,1"), s("8,1"), s("7"), s("40"));
        // Row 2 is not chosen, and its large figures must stay out of every total.
        dish(s("Каши"), s("2"), s("0"), s("900"), s("50"), s("50"), s("50"));
        // The tea's protein cell holds the word "нет", which the check must read as 0.
        dish(s("Напитки"), s("1"), s("1"), s("169,9"), s("нет"), s("0,3"), s("12,25"));
    }

    // Writes one row, keyed by id, into the section's dish table under Завтрак, one cell per
    // column. Calling it again for the same id overwrites that row, so loops can rewrite dishes in
    // place.
    void dish(const QString &section, const QString &id, const QString &chosen, const QString &kcal, const QString &b,
              const QString &f, const QString &c)
    {
        const QString table = TableNames::dishTable(s("Завтрак"), section);
        const QStringList columns = {s("Выбор"), s("Калорийность"), s("Б"), s("Ж"), s("У")};
        const QStringList values = {chosen, kcal, b, f, c};
        for (int i = 0; i < columns.size(); ++i)
            session.tables().writeCell(TableName{table}, ColumnName{columns.at(i)}, id, values.at(i));
    }
    // Changes only the kcal of row 1 in both sections and leaves their Б, Ж and У as they were.
    void calories(const QString &porridge, const QString &tea)
    {
        session.tables().writeCell(TableName{TableNames::dishTable(s("Завтрак"), s("Каши"))},
                                   ColumnName{s("Калорийность")}, s("1"), porridge);
        session.tables().writeCell(TableName{TableNames::dishTable(s("Завтрак"), s("Напитки"))},
                                   ColumnName{s("Калорийность")}, s("1"), tea);
    }

    // Declared before session so it is built first; session takes folder.path() in its
    // initialiser, and members initialise in declaration order.
    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
};

TEST_F(NutritionTest, TotalsOfTheChosenDishesAndTheirShares)
{
    const KindNutrition n = NutritionCheck(session).ofKind(s("Завтрак"));
    // 300,1 + 169,9 = 470. Likewise 7 + 0,3 = 7,3 and 40 + 12,25 = 52,25, and the 900 kcal of the
    // unchosen row is absent.
    EXPECT_DOUBLE_EQ(n.calories, 470.0);
    EXPECT_DOUBLE_EQ(n.proteins, 8.1); // "нет" counts 0
    EXPECT_DOUBLE_EQ(n.fats, 7.3);
    EXPECT_DOUBLE_EQ(n.carbohydrates, 52.25);
    // A kind named Завтрак is breakfast for ages 7–11 until set otherwise.
    EXPECT_EQ(n.setting.meal, Meal::Breakfast);
    EXPECT_EQ(n.setting.age, Age::From7To11);
    // The divisors in the comments are the daily need the test implies for ages 7–11. figure
    // prints one decimal.
    EXPECT_EQ(NutritionCheck::figure(n.caloriesShare()), s("20,0"));      // 470 / 2350
    EXPECT_EQ(NutritionCheck::figure(n.proteinsShare()), s("10,5"));      // 8,1 / 77
    EXPECT_EQ(NutritionCheck::figure(n.fatsShare()), s("9,2"));           // 7,3 / 79
    EXPECT_EQ(NutritionCheck::figure(n.carbohydratesShare()), s("15,6")); // 52,25 / 335
    EXPECT_EQ(n.bandText(), s("20–25"));
    // The kcal edges are 20 % and 25 % of 2350, that is 470 and 587,5.
    EXPECT_EQ(n.bandHint(), s("Норма: завтрак, 7–11 лет — 20–25 % суточной потребности (470–587,5 ккал из 2350 ккал)"));

    // Обед has nothing chosen: no verdict rather than "below".
    const KindNutrition lunch = NutritionCheck(session).ofKind(s("Обед"));
    // Nothing chosen gives side 0 yet insideBand false, so an empty kind is neither below nor
    // inside.
    EXPECT_EQ(lunch.calories, 0.0);
    EXPECT_EQ(lunch.dishes, 0);
    EXPECT_EQ(lunch.side(), 0);
    EXPECT_FALSE(lunch.insideBand());
    EXPECT_EQ(lunch.verdict(), s("нет блюд"));
}

// Each row keeps 470 kcal, so only Б, Ж and У move. In the second row, 15,3 falls just under the
// 15,4 edge and 19,8 just over 19,75. The verdict lists the below group first, then the above
// group.
TEST_F(NutritionTest, EachNutrientIsJudgedOnItsOwn)
{
    // Breakfast for 7–11 is 20–25 %: 470–587,5 kcal, Б 15,4–19,25, Ж 15,8–19,75, У 67–83,75 g.
    const struct
    {
        const char *b, *f, *c;
        // In the order of KindNutrition::kAll, which the loop indexes.
        int sides[4]; // ккал, Б, Ж, У
        const char *verdict;
    } cases[] = {
        {"15,4", "19,75", "67", {0, 0, 0, 0}, "в норме"},
        {"15,3", "19,8", "80", {0, -1, 1, 0}, "ниже нормы: Б; выше нормы: Ж"},
        {"20", "10", "50", {0, 1, -1, -1}, "ниже нормы: Ж, У; выше нормы: Б"},
    };
    for (const auto &c : cases) {
        dish(s("Каши"), s("1"), s("1"), s("300,1"), s(c.b), s(c.f), s(c.c));
        dish(s("Напитки"), s("1"), s("1"), s("169,9"), s("0"), s("0"), s("0"));
        const KindNutrition n = NutritionCheck(session).ofKind(s("Завтрак"));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(n.side(KindNutrition::kAll[i]), c.sides[i]) << c.verdict << " " << i;
        EXPECT_EQ(n.verdict(), s(c.verdict));
    }
    // Reads the values the last loop row left, for the protein-specific hint with its 77 g need.
    const KindNutrition n = NutritionCheck(session).ofKind(s("Завтрак"));
    EXPECT_EQ(n.bandHint(Nutrient::Proteins),
              s("Норма: завтрак, 7–11 лет — 20–25 % суточной потребности (15,4–19,25 г белков из 77 г белков)"));
}

TEST_F(NutritionTest, BandEdgesAreInside)
{
    // The band is judged on the one-decimal share as shown. 469,9 kcal is 19,996 %, which shows
    // 20,0, so it is inside, while 468,8 shows 19,9 and is below. At the top, 588,6 shows 25,0 and
    // is inside, while 588,7 shows 25,1 and is above.
    const struct
    {
        const char *porridge;
        const char *tea;
        int side; // -1 below, 0 inside, 1 above
        const char *share;
    } cases[] = {
        {"300,1", "169,9", 0, "20,0"}, // exactly 20 % (470), with the binary noise of the sum
        {"300", "169,9", 0, "20,0"},   // 469,9 is 19,996 %: judged as shown
        {"300", "168,8", -1, "19,9"},  // 468,8
        {"400,3", "187,2", 0, "25,0"}, // exactly 25 % (587,5)
        {"400,3", "188,3", 0, "25,0"}, // 588,6 is 25,047 %
        {"400,3", "188,4", 1, "25,1"}, // 588,7
        {"200", "325", 0, "22,3"},     {"100", "0", -1, "4,3"},
    };
    for (const auto &c : cases) {
        calories(s(c.porridge), s(c.tea));
        const KindNutrition n = NutritionCheck(session).ofKind(s("Завтрак"));
        EXPECT_EQ(n.side(), c.side) << c.porridge << " + " << c.tea;
        EXPECT_EQ(n.insideBand(), c.side == 0) << c.porridge << " + " << c.tea;
        EXPECT_EQ(NutritionCheck::figure(n.caloriesShare()), s(c.share)) << c.porridge << " + " << c.tea;
    }
}

TEST_F(NutritionTest, KindSettingIsStoredPerKindInANewTable)
{
    const QString breakfast = MenuStructure(session).kindId(s("Завтрак"));
    // Reading leaves an older base as it was.
    NutritionCheck(session).allKinds();
    EXPECT_FALSE(session.db().tableExists(KindMeals::kTable));

    // The first store creates the table.
    KindMeals(session).store(breakfast, {Meal::SecondBreakfast, Age::From12});
    EXPECT_TRUE(session.db().tableExists(KindMeals::kTable));
    const KindNutrition n = NutritionCheck(session).ofKind(s("Завтрак"));
    EXPECT_EQ(n.setting.meal, Meal::SecondBreakfast);
    EXPECT_EQ(n.setting.age, Age::From12);
    // 470 of 2720 is 17,3 %, above the 5–10 % of a second breakfast.
    EXPECT_EQ(NutritionCheck::figure(n.caloriesShare()), s("17,3"));
    // With the 12-and-older need of 2720 kcal, 470 is 17,3 %, above the 5–10 % band.
    EXPECT_EQ(n.side(), 1);
    // The other kind keeps its own.
    EXPECT_EQ(NutritionCheck(session).ofKind(s("Обед")).setting.meal, Meal::Lunch);

    // NotChecked gives side 0 but insideBand false, an empty band text and its own verdict.
    KindMeals(session).store(breakfast, {Meal::NotChecked, Age::From12});
    const KindNutrition unchecked = NutritionCheck(session).ofKind(s("Завтрак"));
    EXPECT_FALSE(unchecked.checked());
    EXPECT_EQ(unchecked.side(), 0);
    EXPECT_FALSE(unchecked.insideBand());
    EXPECT_EQ(unchecked.bandText(), QString());
    EXPECT_EQ(unchecked.verdict(), s("не проверяется"));

    // The second supper of a round-the-clock stay gives 5 % of the day: 136 of 2720.
    dish(s("Каши"), s("1"), s("1"), s("136"), s("4,5"), s("4,6"), s("19,15"));
    dish(s("Напитки"), s("1"), s("0"), s("0"), s("0"), s("0"), s("0"));
    KindMeals(session).store(breakfast, {Meal::SecondSupper, Age::From12});
    const KindNutrition supper = NutritionCheck(session).ofKind(s("Завтрак"));
    EXPECT_EQ(supper.bandText(), s("5–5"));
    EXPECT_EQ(supper.verdict(), s("в норме"));

    // A kind named like no meal is not checked.
    MenuStructure(session).addKindRows(s("Буфет"));
    EXPECT_FALSE(NutritionCheck(session).ofKind(s("Буфет")).checked());
}

TEST_F(NutritionTest, CommandLinePrintsATabSeparatedTable)
{
    // Stored before the day menu is made, so the printed Обед row shows 12 лет и старше and 30–35.
    KindMeals(session).store(MenuStructure(session).kindId(s("Обед")), {Meal::Lunch, Age::From12});
    ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 5)), DayMenus::Outcome::Done);
    session.close();
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(VEDORIN_CLI_PATH), {s("nutrition"), s("--day"), s("05.03.2025")});
    process.waitForFinished(60000);
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // One header and one row per kind, tab-separated, figures to one decimal: 52,25 g prints as
    // 52,3. Обед has no dishes and ends with "нет блюд".
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{s("Вид меню\tПрием пищи\tВозраст\tКкал\tБ, г\tЖ, г\tУ, г\tКкал, %\tБ, %\tЖ, %\tУ, "
                             "%\tНорма, %\tОценка"),
                           s("Завтрак\tзавтрак\t7–11 лет\t470,0\t8,1\t7,3\t52,3\t20,0\t10,5\t9,2\t15,6\t20–25\t"
                             "ниже нормы: Б, Ж, У"),
                           s("Обед\tобед\t12 лет и старше\t0,0\t0,0\t0,0\t0,0\t0,0\t0,0\t0,0\t0,0\t30–35\tнет блюд")}));
    // 31.02.2025 is no date, so the command must fail.
    process.start(QStringLiteral(VEDORIN_CLI_PATH), {s("nutrition"), s("--day"), s("31.02.2025")});
    process.waitForFinished(60000);
    EXPECT_NE(process.exitCode(), 0);
}

TEST(NutritionWithoutKinds, BaseWithoutKindsSaysSo)
{
    TestFolder folder;
    folder.makeEmptyBase();
    {
        // Scoped in braces so this session is gone before the command line runs against the same
        // folder.
        SilentDialogue quiet;
        Session session(folder.path(), quiet);
        session.openBase(QString());
        ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 5)), DayMenus::Outcome::Done);
    }
    // A base with no menu kinds exits with 1, prints nothing to stdout and explains itself on
    // stderr.
    const CliRun run = runCli(folder.path(), {s("nutrition"), s("--day"), s("05.03.2025")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.startsWith(s("В базе нет видов меню: проверять нечего."))) << run.err.toStdString();
}

} // namespace
