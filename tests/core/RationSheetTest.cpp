// The ration control sheet: a two-day case worked by hand, the groups of the
// products, the norms against Appendix 7, the refusals, the files and the
// command line.
#include "ration/RationSheet.h"

#include "CliProcess.h"
#include "Session.h"
#include "TestFolder.h"
#include "ration/ChildrenFed.h"
#include "ration/FoodSets.h"
#include "ration/ProductGroups.h"
#include "ration/RationFiles.h"
#include "store/DayMenus.h"
#include "store/GeneralBase.h"
#include "store/TableAccess.h"
#include "store/TableNames.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using NutritionNorms::Age;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

int group(const char *text)
{
    return FoodSets::fromText(s(text)).value();
}

// The tiny base (Завтрак: breakfast, Обед: lunch, both for 7–11 by their
// names; products Молоко 1, Крупа 2, Сахар 3, Чай 4 — tea belongs to no group)
// with two day menus and no menu on 04.03.2025 between them.
//   03.03: Завтрак — Каша овсяная 20 portions, Чай 30 (children by default 30):
//                    Молоко 6 л, Крупа 1,5 кг, Сахар 0,693 кг, Чай 0,1 кг
//          Обед    — Борщ 25 portions (25 children): Крупа 0,5 кг
//   05.03: the same dishes, 40 children typed for Завтрак:
//                    Молоко 10 л, Крупа 2 кг, Сахар 0,924 кг; Обед as on 03.03
// A child's grams: milk 6000/30 = 200 and 10000/40 = 250, average 225;
// cereals 1500/30 + 500/25 = 70 on both days; sugar 23,1 both days.
// Norms of breakfast and lunch: 22,5 % + 32,5 % = 55 % of the day's set.
class RationSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeTinyBase();
        session.NachUsl(QString());
        TableAccess &t = session.tables();
        t.ZapisDan(TableNames::dishTable(s("Завтрак"), s("Каши")), s("Выбор"), s("1"), s("1"));
        t.ZapisDan(TableNames::dishTable(s("Завтрак"), s("Каши")), s("Порций"), s("20"), s("1"));
        t.ZapisDan(TableNames::dishTable(s("Завтрак"), s("Напитки")), s("Выбор"), s("1"), s("1"));
        t.ZapisDan(TableNames::dishTable(s("Завтрак"), s("Напитки")), s("Порций"), s("30"), s("1"));
        t.ZapisDan(TableNames::dishTable(s("Обед"), s("Супы")), s("Выбор"), s("1"), s("1"));
        t.ZapisDan(TableNames::dishTable(s("Обед"), s("Супы")), s("Порций"), s("25"), s("1"));
        requested(s("1"), {s("6"), s("1,5"), s("0,693"), s("0,1")});
        requested(s("2"), {s("0"), s("0,5"), s("0"), s("0")});
        ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 3)), DayMenus::Outcome::Done);
        requested(s("1"), {s("10"), s("2"), s("0,924"), s("0,1")});
        ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 5)), DayMenus::Outcome::Done);
        Database day;
        day.open(session.paths().dayBase(s("05.03.2025")));
        ChildrenFed(day).store(s("1"), 40);
    }

    void requested(const QString &kindId, const QStringList &quantities)
    {
        for (int p = 0; p < quantities.size(); ++p)
            session.tables().ZapisDan(TableNames::kNakladnaya, TableNames::kindColumn(s("Затребовано"), kindId),
                                      quantities.at(p), QString::number(p + 1));
    }

    RationSheet sheet(Age age = Age::From7To11)
    {
        const std::optional<RationSheet> built =
            RationSheetBuilder(session).build(QDate(2025, 3, 3), QDate(2025, 3, 5), age);
        EXPECT_TRUE(built.has_value()) << dialogue.messages.join(s("\n")).toStdString();
        return built.value_or(RationSheet{});
    }

    static const RationRow &row(const RationSheet &sheet, const QString &name)
    {
        for (const RationRow &r : sheet.rows)
            if (r.name == name)
                return r;
        static const RationRow none;
        ADD_FAILURE() << "no row " << name.toStdString();
        return none;
    }

    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
};

TEST_F(RationSheetTest, TwoDaysWorkedByHand)
{
    const RationSheet s7 = sheet();
    EXPECT_EQ(s7.days, (QList<QDate>{QDate(2025, 3, 3), QDate(2025, 3, 5)}));
    EXPECT_EQ(s7.mealsText(), s("завтрак, обед"));
    EXPECT_DOUBLE_EQ(s7.dayShare, 0.55);

    // 40 children typed on 05.03 against the 30 portions the default would take.
    const RationRow &milk = row(s7, s("Молоко"));
    ASSERT_EQ(milk.days.size(), 2);
    EXPECT_DOUBLE_EQ(milk.days[0], 200);
    EXPECT_DOUBLE_EQ(milk.days[1], 250);
    EXPECT_DOUBLE_EQ(milk.average, 225);
    EXPECT_DOUBLE_EQ(milk.norm, 165);
    EXPECT_DOUBLE_EQ(milk.deviation, 36.4);
    EXPECT_TRUE(milk.flagged());

    // Two meals add up: 50 g at breakfast and 20 g at lunch.
    const RationRow &cereals = row(s7, s("Крупы, бобовые"));
    EXPECT_DOUBLE_EQ(cereals.days[0], 70);
    EXPECT_DOUBLE_EQ(cereals.days[1], 70);

    // A group nobody got is on the sheet, 100 % short.
    const RationRow &fish = row(s7, s("Рыба"));
    EXPECT_DOUBLE_EQ(fish.average, 0);
    EXPECT_DOUBLE_EQ(fish.deviation, -100);
    EXPECT_TRUE(fish.flagged());

    // Tea belongs to no group: listed by its name, without a norm.
    const RationRow &tea = row(s7, s("Чай (без группы)"));
    EXPECT_FALSE(tea.hasNorm());
    EXPECT_FALSE(tea.flagged());
    EXPECT_EQ(RationSheet::figure(tea.days[0], false), s("3,3"));
    EXPECT_EQ(RationSheet::figure(tea.days[1], false), s("2,5"));

    // Kinds set for 7–11 only: the older children's sheet has no meal to show.
    EXPECT_FALSE(RationSheetBuilder(session).build(QDate(2025, 3, 3), QDate(2025, 3, 5), Age::From12));
    EXPECT_TRUE(dialogue.messages.last().contains(s("«12 лет и старше»"))) << dialogue.messages.last().toStdString();
}

TEST_F(RationSheetTest, DeviationFlaggedOnlyBeyondTheAllowance)
{
    // Sugar: 23,1 g against 40 × 55 % = 22 g is exactly +5,0 %.
    const RationSheet s7 = sheet();
    const RationRow &sugar = row(s7, s("Сахар"));
    EXPECT_DOUBLE_EQ(sugar.deviation, 5);
    EXPECT_FALSE(sugar.flagged());

    const struct
    {
        double deviation;
        bool flagged;
    } cases[] = {{5, false}, {-5, false}, {5.1, true}, {-5.1, true}, {0, false}, {-100, true}};
    for (const auto &c : cases) {
        RationRow r;
        r.group = 0;
        r.deviation = c.deviation;
        EXPECT_EQ(r.flagged(), c.flagged) << c.deviation;
    }
    EXPECT_EQ(RationSheet::deviationText(5), s("+5"));
    EXPECT_EQ(RationSheet::deviationText(-36.4), s("-36,4"));
}

TEST_F(RationSheetTest, GroupStoredInTheGeneralBaseCountsForDaysMadeBefore)
{
    // The day bases were copied before tea got a group.
    {
        GeneralBase general(session);
        ProductGroups(general.db()).store(s("4"), group("Соки"));
        ProductGroups(general.db()).store(s("1"), std::nullopt);
    }
    const RationSheet s7 = sheet();
    EXPECT_DOUBLE_EQ(row(s7, s("Соки")).days[0], 100.0 / 30);
    EXPECT_DOUBLE_EQ(row(s7, s("Молоко (без группы)")).days[1], 250);
    EXPECT_DOUBLE_EQ(row(s7, s("Молоко")).average, 0);
}

TEST_F(RationSheetTest, PeriodWithoutDayMenuIsRefused)
{
    EXPECT_FALSE(RationSheetBuilder(session).build(QDate(2025, 3, 10), QDate(2025, 3, 14), Age::From7To11));
    ASSERT_FALSE(dialogue.messages.isEmpty());
    EXPECT_EQ(dialogue.messages.last(), s("За период с 10.03.2025 по 14.03.2025 нет ни одного меню дня: ведомость не "
                                          "составлена. Выберите период, за который меню дня созданы."));
    EXPECT_FALSE(RationSheetBuilder(session).build(QDate(2025, 3, 5), QDate(2025, 3, 3), Age::From7To11));
    EXPECT_FALSE(QFile::exists(folder.path() + s("/excel")));
}

TEST_F(RationSheetTest, ReadingLeavesTheBasesAsTheyWere)
{
    sheet();
    for (const QString &path : {session.paths().generalBase(), session.paths().dayBase(s("03.03.2025"))}) {
        Database db;
        db.open(path);
        EXPECT_FALSE(db.tableExists(ProductGroups::kTable)) << path.toStdString();
        EXPECT_FALSE(db.tableExists(ChildrenFed::kTable)) << path.toStdString();
    }
}

TEST_F(RationSheetTest, ChildrenFedDefaultsToTheLargestPortionCount)
{
    Database day;
    day.open(session.paths().dayBase(s("03.03.2025")));
    ChildrenFed children(day);
    EXPECT_EQ(children.of(s("1"), s("Завтрак")), 30);
    children.store(s("1"), 28);
    EXPECT_EQ(children.of(s("1"), s("Завтрак")), 28);
    children.store(s("1"), std::nullopt);
    EXPECT_EQ(children.of(s("1"), s("Завтрак")), 30);
    for (const char *bad : {"0", "-3", "2,5", "много", "", "100001"})
        EXPECT_FALSE(ChildrenFed::parse(s(bad))) << bad;
}

TEST_F(RationSheetTest, WorkbookAndPageReadBack)
{
    const RationFiles::Written written = RationFiles(session).write(sheet());
    EXPECT_EQ(written.workbook, folder.path() + s("/excel/ration_03.03.2025_05.03.2025.xlsx"));
    EXPECT_EQ(written.page, folder.path() + s("/menu/ration_03.03.2025_05.03.2025.html"));

    const char *script = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for r in (7, 8, 16, 32):
    print('|'.join(f'{type(c.value).__name__}:{c.value}' for c in ws[r][:6]))
print(ws['F8'].font.color.rgb, bool(ws['F29'].font.b))
print(ws.page_setup.orientation)
)";
    QProcess python;
    python.start(s("/usr/bin/python3"), {s("-c"), s(script), written.workbook});
    python.waitForFinished(60000);
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(s("\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0],
              s("str:Группа продуктов|str:03.03.2025|str:05.03.2025|str:В среднем|str:Норма|str:Отклонение, %"));
    EXPECT_EQ(lines[1], s("str:Молоко|int:200|int:250|int:225|int:165|float:36.4"));
    EXPECT_EQ(lines[2], s("str:Яйцо, шт|int:0|int:0|int:0|float:0.55|int:-100"));
    EXPECT_EQ(lines[3], s("str:Чай (без группы)|float:3.3|float:2.5|float:2.9|NoneType:None|NoneType:None"));
    EXPECT_EQ(lines[4], s("FFFF0000 False")); // milk flagged; sugar (+5 %) not
    EXPECT_EQ(lines[5], s("landscape"));

    QFile page(written.page);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    const QString html = QString::fromLatin1(bytes); // only to find ASCII markers
    EXPECT_TRUE(
        bytes.contains(QByteArray("\xcc\xe5\xe4\xe8\xf6\xe8\xed\xf1\xea\xe8\xe9 \xf0\xe0\xe1\xee\xf2\xed\xe8\xea")))
        << "the medical worker's line in Windows-1251";
    EXPECT_TRUE(html.contains(s("<td style=\"color: red; font-weight: bold;\">+36,4</td>")));
    EXPECT_TRUE(bytes.endsWith("</body></html>\r\n"));
}

TEST(FoodSetsTest, NormsOfAppendix7ForBothAgeGroups)
{
    // SanPiN 2.3/2.4.3590-20, Appendix 7: net g a child a day (eggs: pieces).
    const struct
    {
        const char *group;
        double from7To11, from12;
    } source[] = {
        {"Молоко", 300, 300},
        {"Кисломолочная продукция", 150, 180},
        {"Творог", 50, 60},
        {"Сметана", 10, 10},
        {"Сыр", 12, 12},
        {"Мясо", 95, 105},
        {"Птица", 35, 40},
        {"Рыба", 58, 77},
        {"Яйцо, шт", 1, 1},
        {"Картофель", 187, 187},
        {"Овощи", 280, 320},
        {"Фрукты", 185, 185},
        {"Сухофрукты", 15, 20},
        {"Соки", 200, 200},
        {"Хлеб ржаной", 80, 120},
        {"Хлеб пшеничный", 150, 200},
        {"Крупы, бобовые", 45, 50},
        {"Макаронные изделия", 15, 20},
        {"Мука", 15, 20},
        {"Масло сливочное", 30, 35},
        {"Масло растительное", 15, 18},
        {"Сахар", 40, 45},
        {"Кондитерские изделия", 10, 15},
        {"Соль", 5, 7},
    };
    ASSERT_EQ(FoodSets::kCount, int(std::size(source)));
    for (const auto &g : source) {
        EXPECT_EQ(FoodSets::norm(group(g.group), Age::From7To11), g.from7To11) << g.group;
        EXPECT_EQ(FoodSets::norm(group(g.group), Age::From12), g.from12) << g.group;
    }
    EXPECT_TRUE(FoodSets::kFoodSets[group("Яйцо, шт")].pieces);
    EXPECT_DOUBLE_EQ(FoodSets::dayShare({NutritionNorms::Meal::Breakfast}), 0.225);
    using M = NutritionNorms::Meal;
    EXPECT_DOUBLE_EQ(FoodSets::dayShare({M::Breakfast, M::SecondBreakfast, M::Lunch, M::AfternoonSnack, M::Supper}), 1);
}

TEST(FoodSetsTest, ProductNamesRecognised)
{
    const struct
    {
        const char *name;
        const char *group; // empty: no group
    } cases[] = {
        {"Молоко 3,2%", "Молоко"},
        {"Кефир 2,5%", "Кисломолочная продукция"},
        {"Ряженка", "Кисломолочная продукция"},
        {"Творог 9%", "Творог"},
        {"Сырок творожный", "Творог"},
        {"Сметана 15%", "Сметана"},
        {"Сыр российский", "Сыр"},
        {"Говядина б/к", "Мясо"},
        {"Свинина", "Мясо"},
        {"Филе куриное", "Птица"},
        {"Курага", "Сухофрукты"},
        {"Минтай с/м", "Рыба"},
        {"Яйцо куриное", "Яйцо, шт"},
        {"Картофель", "Картофель"},
        {"Морковь", "Овощи"},
        {"Горошек зелёный консерв.", "Овощи"},
        {"Яблоки", "Фрукты"},
        {"Сок яблочный", "Соки"},
        {"Хлеб ржаной", "Хлеб ржаной"},
        {"Хлеб пшеничный", "Хлеб пшеничный"},
        {"Крупа гречневая", "Крупы, бобовые"},
        {"Фасоль", "Крупы, бобовые"},
        {"Макаронные изделия", "Макаронные изделия"},
        {"Мука пшеничная", "Мука"},
        {"Масло сливочное 72,5%", "Масло сливочное"},
        {"Масло подсолнечное", "Масло растительное"},
        {"Сахар-песок", "Сахар"},
        {"Печенье", "Кондитерские изделия"},
        {"Соль йодированная", "Соль"},
        {"Чай чёрный", ""},
        {"Лавровый лист", ""},
    };
    for (const auto &c : cases) {
        const std::optional<int> found = FoodSets::recognise(s(c.name));
        EXPECT_EQ(found ? FoodSets::text(*found) : QString(), s(c.group)) << c.name;
    }
}

TEST_F(RationSheetTest, CommandLineSetsChildrenAndPrintsTheSheet)
{
    session.close();
    const CliRun before =
        runCli(folder.path(), {s("children"), s("--day"), s("03.03.2025"), s("--kind"), s("Завтрак")});
    EXPECT_EQ(before.exitCode, 0) << before.err.toStdString();
    EXPECT_EQ(before.out, s("30\n"));
    const CliRun typed = runCli(
        folder.path(), {s("children"), s("--day"), s("03.03.2025"), s("--kind"), s("Завтрак"), s("--count"), s("20")});
    EXPECT_EQ(typed.out, s("20\n"));
    const CliRun bad = runCli(
        folder.path(), {s("children"), s("--day"), s("03.03.2025"), s("--kind"), s("Завтрак"), s("--count"), s("два")});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains(s("Неверное число детей «два»"))) << bad.err.toStdString();

    QTemporaryDir out;
    const CliRun run = runCli(folder.path(), {s("ration"), s("--from"), s("03.03.2025"), s("--to"), s("05.03.2025"),
                                              s("--age"), s("7-11"), s("--out"), out.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(s("\n"), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], s("Группа\t03.03.2025\t05.03.2025\tВ среднем\tНорма\tОтклонение, %"));
    // 6000 g among the 20 children typed for 03.03.
    EXPECT_EQ(lines[1], s("Молоко\t300\t250\t275\t165\t+66,7 !"));
    EXPECT_TRUE(lines.contains(s("Чай (без группы)\t5\t2,5\t3,8\t\t")));
    EXPECT_TRUE(QFile::exists(out.path() + s("/ration_03.03.2025_05.03.2025.xlsx")));
    EXPECT_TRUE(QFile::exists(out.path() + s("/ration_03.03.2025_05.03.2025.html")));

    const CliRun none = runCli(folder.path(), {s("ration"), s("--from"), s("01.04.2025"), s("--to"), s("02.04.2025")});
    EXPECT_NE(none.exitCode, 0);
    EXPECT_TRUE(none.err.contains(s("нет ни одного меню дня"))) << none.err.toStdString();
    EXPECT_NE(runCli(folder.path(),
                     {s("ration"), s("--from"), s("01.04.2025"), s("--to"), s("02.04.2025"), s("--age"), s("5")})
                  .exitCode,
              0);
}

} // namespace
