// The ration control sheet: a two-day case worked by hand from the chosen
// dishes, the norms against Appendix 7, the days left out, the units, the
// refusals, the files in the form's layout and the command line.
#include "core/ration/RationSheet.h"

#include "CliProcess.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/bases/GeneralBase.h"
#include "core/calc/Products.h"
#include "core/documents/AnsiText.h"
#include "core/nutrition/KindMeals.h"
#include "core/ration/ChildrenFed.h"
#include "core/ration/FoodSets.h"
#include "core/ration/ProductGroups.h"
#include "core/ration/RationFiles.h"
#include "core/ration/RationSettings.h"
#include "core/store/StoreError.h"
#include "core/store/TableAccess.h"
#include "core/store/TableNames.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using NutritionNorms::Age;
using NutritionNorms::Meal;

// Converts a UTF-8 literal to QString; every Cyrillic name, query and expected message in these
// tests passes through it, so the source file must stay UTF-8.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Looks up a group's index by its display text; value() throws std::bad_optional_access on a
// misspelt name instead of quietly yielding a wrong index.
int group(const char *text)
{
    return FoodSets::fromText(s(text)).value();
}

// The tiny base (Завтрак: breakfast, Обед: lunch, both for 7–11 by their
// names) with a fifth product, Лавровый лист, which belongs to no group.
// Weights of one portion (kg; milk in l):
//   Каша овсяная  Молоко 0,3  Крупа 0,075     Каша манная (never chosen) Молоко 0,5
//   Чай           Сахар 0,0165  Чай 0,001     Борщ  Крупа 0,02  Лавровый лист 0,0002
//   03.03: Каша 20 portions, Чай 30 (breakfast: 30 children by default); Борщ 25
//   05.03: Каша 40, Чай 40, 50 children typed for breakfast; Борщ 25
// No menu on 04.03. The requisition columns are never computed; a stale
// figure typed into one must not count.
// A child's grams: milk 6000/30 = 200 and 12000/50 = 240; cereals
// 1500/30 + 500/25 = 70 and 3000/50 + 20 = 80; sugar 16,5 and 13,2.
// Norms of breakfast and lunch: 22,5 % + 32,5 % = 55 % of the day's set.
class RationSheetTest : public ::testing::Test
{
protected:
    // Order matters: the tiny base is built and opened, the bay leaf is added as the fifth product
    // (the id the soup's weights use), units are set, weights and choices are written, and only
    // then are the day bases copied. 03.03 is copied with 20/30 portions, 05.03 after re-choosing
    // 40/40, and 04.03 never gets a menu.
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
        Products(session).addProduct(s("Лавровый лист"));
        // Units are indexed by product id minus one: milk in litres, the other four in kilograms,
        // so each one-portion weight below is read as l or kg.
        const char *units[] = {"л", "кг", "кг", "кг", "кг"};
        for (int p = 0; p < 5; ++p)
            tables().writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{s("Единицы измерения")},
                               QString::number(p + 1), s(units[p]));
        // Plants the stale 99 in the requisition column of kind 2 (lunch) for product 2 (cereal).
        // The sheet must work from weights × portions and never read this column.
        tables().writeCell(TableName{TableNames::kRequisitionTable},
                           ColumnName{TableNames::kindColumn(s("Затребовано"), s("2"))}, s("2"), s("99"));
        weight("Завтрак", "Каши", "1", {{1, "0,3"}, {2, "0,075"}});
        weight("Завтрак", "Каши", "2", {{1, "0,5"}});
        weight("Завтрак", "Напитки", "1", {{3, "0,0165"}, {4, "0,001"}});
        weight("Обед", "Супы", "1", {{2, "0,02"}, {5, "0,0002"}});
        choose("Завтрак", "Каши", "20");
        choose("Завтрак", "Напитки", "30");
        choose("Обед", "Супы", "25");
        // The day base takes a copy of the general base's choices at this moment, so the second
        // round of choose calls reaches only 05.03.
        ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 3)), DayMenus::Outcome::Done);
        choose("Завтрак", "Каши", "40");
        choose("Завтрак", "Напитки", "40");
        ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 5)), DayMenus::Outcome::Done);
        // The 05.03 day base is opened directly, so the 50 children stored for kind "1"
        // (breakfast) apply to that day only. On 03.03 the count stays the default, the largest
        // portion count.
        Database day;
        day.open(session.paths().dayBase(s("05.03.2025")));
        ChildrenFed(day).store(s("1"), 50);
    }

    // All table writes in the fixture go through the session's access to the base it has open,
    // which is the general base after SetUp's openBase(QString()).
    TableAccess &tables() { return session.tables(); }

    // Writes, for one dish of a section, the weight of one portion into that dish's column of the
    // section's gram table, one row per product id. Values are text with a decimal comma, as the
    // store keeps them.
    void weight(const char *kind, const char *section, const char *dish,
                std::initializer_list<std::pair<int, const char *>> weights)
    {
        for (const auto &[product, value] : weights)
            tables().writeCell(TableName{TableNames::gramTable(s(kind), s(section))},
                               ColumnName{TableNames::dishColumn(s(dish), 1)}, QString::number(product), s(value));
    }

    // Dish 1 of the section chosen with its portions.
    void choose(const char *kind, const char *section, const char *portions)
    {
        // Selection and portions are both set on row "1", so only the first dish of a section is
        // ever chosen by this helper. Passing "0" portions gives a chosen dish with nothing to
        // serve.
        tables().writeCell(TableName{TableNames::dishTable(s(kind), s(section))}, ColumnName{s("Выбор")}, s("1"),
                           s("1"));
        tables().writeCell(TableName{TableNames::dishTable(s(kind), s(section))}, ColumnName{s("Порций")}, s("1"),
                           s(portions));
    }

    // Opens the day base named by its dd.MM.yyyy text and lets the caller change it; the Database
    // closes when the helper returns, before the sheet is built.
    void inDay(const char *date, const std::function<void(Database &)> &change)
    {
        Database day;
        day.open(session.paths().dayBase(s(date)));
        change(day);
    }

    // Defaults cover 03.03–05.03, so the gap day 04.03 lies in the range. A refusal returns
    // nullopt and leaves its reason as the last dialogue message.
    std::optional<RationSheet> build(QDate from = QDate(2025, 3, 3), QDate to = QDate(2025, 3, 5),
                                     Age age = Age::From7To11)
    {
        return RationSheetBuilder(session).build(from, to, age);
    }

    // Expects a sheet and prints the dialogue on failure; value_or hands back an empty sheet so
    // the following assertions fail instead of dereferencing nothing.
    RationSheet sheet(Age age = Age::From7To11)
    {
        const std::optional<RationSheet> built = build(QDate(2025, 3, 3), QDate(2025, 3, 5), age);
        EXPECT_TRUE(built.has_value()) << dialogue.messages.join(s("\n")).toStdString();
        return built.value_or(RationSheet{});
    }

    // Linear search by display name. On a miss it records a failure and returns a static empty
    // row, so the caller's reference still binds to a live object.
    static const RationRow &row(const RationSheet &sheet, const QString &name)
    {
        for (const RationRow &r : sheet.rows)
            if (r.name == name)
                return r;
        static const RationRow none;
        ADD_FAILURE() << "no row " << name.toStdString();
        return none;
    }

    static void expectDays(const RationRow &r, QList<double> days)
    {
        // Sizes are asserted first so the loop below never indexes past either list.
        ASSERT_EQ(r.days.size(), days.size()) << r.name.toStdString();
        for (int d = 0; d < days.size(); ++d)
            EXPECT_NEAR(r.days[d], days[d], 1e-9) << r.name.toStdString() << " day " << d;
    }

    // Declaration order is load-bearing: folder and dialogue are built before session, whose
    // initialiser reads both.
    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
};

TEST_F(RationSheetTest, TwoDaysWorkedByHandFromTheChosenDishes)
{
    // 04.03 has no day base, so the sheet lists only the two days that have menus.
    const RationSheet s7 = sheet();
    EXPECT_EQ(s7.days, (QList<QDate>{QDate(2025, 3, 3), QDate(2025, 3, 5)}));
    EXPECT_EQ(s7.mealsText(), s("завтрак, обед"));
    // Breakfast and lunch are the only meals: 22.5 % + 32.5 % = 0.55 of the day's norm.
    EXPECT_DOUBLE_EQ(s7.dayShare, 0.55);
    EXPECT_EQ(s7.mealSharesText(), s("завтрак 22,5 %, обед 32,5 %"));
    EXPECT_TRUE(s7.notCounted.isEmpty());

    // Nobody stored a group: each one counted comes from a name and is said so.
    EXPECT_EQ(s7.groupsFromNames, (QMap<int, QStringList>{{group("Крупы, бобовые"), {s("«Крупа»")}},
                                                          {group("Сахар"), {s("«Сахар»")}},
                                                          {group("Молоко"), {s("«Молоко»")}},
                                                          {group("Чай"), {s("«Чай»")}}}));
    // The last message is the notice that groups were taken from product names, since no group was
    // stored for any product.
    ASSERT_FALSE(dialogue.messages.isEmpty());
    EXPECT_EQ(dialogue.messages.last(),
              s("Группа взята по названию продукта и не подтверждена — Крупы, бобовые: «Крупа»; Сахар: «Сахар»; "
                "Молоко: «Молоко»; Чай: «Чай». Подтвердите или измените группу на странице настроек "
                "(«Группа СанПиН»)."));

    // 50 children typed on 05.03 against the 40 portions; the unchosen
    // porridge's milk counts nowhere.
    const RationRow &milk = row(s7, s("Молоко"));
    // Milk: 0.3 l × 20 porridges = 6000 ml over 30 children (the default, tea's 30 portions) gives
    // 200. On 05.03, 0.3 × 40 = 12000 ml over the 50 typed children gives 240.
    expectDays(milk, {200, 240});
    // Average over the two counted days: (200 + 240) / 2 = 220.
    EXPECT_NEAR(milk.average, 220, 1e-9);
    // Norm: 300 ml from the appendix × 0.55 share = 165.
    EXPECT_DOUBLE_EQ(milk.norm, 165);
    // (220 − 165) / 165 = 33.33 %, rounded to one decimal; it lies beyond the default ±5 %
    // allowance, so the row is flagged.
    EXPECT_DOUBLE_EQ(milk.deviation, 33.3);
    EXPECT_TRUE(milk.flagged());

    // Two meals add up; the stale 99 kg in lunch's requisition is ignored.
    expectDays(row(s7, s("Крупы, бобовые")), {70, 80});
    // Sugar: 0.0165 kg × 30 teas / 30 children = 16.5, and 0.0165 × 40 / 50 = 13.2. The average
    // 14.85 against 30 × 0.55 = 16.5 gives −10 %.
    const RationRow &sugar = row(s7, s("Сахар"));
    expectDays(sugar, {16.5, 13.2});
    EXPECT_DOUBLE_EQ(sugar.deviation, -10);

    // A group nobody got is on the sheet, 100 % short; eggs in pieces.
    const RationRow &eggs = row(s7, s("Яйцо, шт"));
    // Eggs are counted in pieces, so the norm is 1 egg × 0.55. With nothing served the average is
    // 0, which makes −100 %.
    EXPECT_TRUE(eggs.pieces);
    EXPECT_DOUBLE_EQ(eggs.average, 0);
    EXPECT_DOUBLE_EQ(eggs.norm, 0.55);
    EXPECT_DOUBLE_EQ(eggs.deviation, -100);

    // Tea's group has no figure in any source: grams shown, no norm, no flag.
    const RationRow &tea = row(s7, s("Чай"));
    // Tea: 0.001 kg × 30 / 30 = 1 g, and 0.001 × 40 / 50 = 0.8 g.
    expectDays(tea, {1, 0.8});
    EXPECT_TRUE(tea.normNotFound());
    EXPECT_FALSE(tea.flagged());

    // A product without a group is listed by its name, without a norm.
    const RationRow &bay = row(s7, s("Лавровый лист (без группы)"));
    // Bay leaf: 0.0002 kg × 25 soups / 25 lunch children (the default, since lunch stays at 25
    // portions both days) = 0.2 g each day.
    expectDays(bay, {0.2, 0.2});
    // An ungrouped product has neither a norm nor the "no figure found" mark that groups without a
    // figure carry.
    EXPECT_FALSE(bay.hasNorm());
    EXPECT_FALSE(bay.normNotFound());
}

TEST_F(RationSheetTest, NormIsTheAppendixFigureTimesTheMealsShare)
{
    // Appendix 7 per child a day: 7–11, 12 and older.
    const struct
    {
        const char *group;
        double from7To11, from12;
    } figures[] = {{"Молоко", 300, 350}, {"Мясо", 70, 78},        {"Птица", 35, 53},  {"Сахар", 30, 35},
                   {"Сыр", 10, 15},      {"Субпродукты", 30, 40}, {"Яйцо, шт", 1, 1}, {"Овощи", 280, 320}};
    const struct
    {
        Age age;
        bool lunchChecked;
        double share;
    } cases[] = {{Age::From7To11, true, 0.55},
                 {Age::From12, true, 0.55},
                 {Age::From7To11, false, 0.225},
                 {Age::From12, false, 0.225}};
    // Each case rewrites both kinds in both day bases before building, so no case inherits the
    // meals set by the one before.
    for (const auto &c : cases) {
        for (const char *date : {"03.03.2025", "05.03.2025"}) {
            // A separate session opened on the date stores the kind's meal and age in that day's
            // base, which is where the builder reads them.
            Session day(folder.path(), dialogue);
            day.openBase(s(date));
            KindMeals meals(day);
            meals.store(s("1"), {Meal::Breakfast, c.age});
            meals.store(s("2"), {c.lunchChecked ? Meal::Lunch : Meal::NotChecked, c.age});
        }
        // The norm is the appendix figure for the age × the share. For example, milk for 12 and
        // older with lunch counted: 350 × 0.55 = 192.5; breakfast only: 350 × 0.225 = 78.75.
        const RationSheet built = sheet(c.age);
        EXPECT_DOUBLE_EQ(built.dayShare, c.share);
        for (const auto &f : figures) {
            const RationRow &r = row(built, s(f.group));
            EXPECT_TRUE(r.hasNorm()) << f.group;
            EXPECT_NEAR(r.norm, (c.age == Age::From12 ? f.from12 : f.from7To11) * c.share, 1e-9)
                << f.group << " share " << c.share;
        }
        // Groups without an appendix figure stay "not found" whatever the age or share.
        for (const char *none : {"Рыба", "Чай", "Какао-порошок", "Кофейный напиток", "Дрожжи", "Крахмал", "Соль"})
            EXPECT_TRUE(row(built, s(none)).normNotFound()) << none;
    }
}

TEST_F(RationSheetTest, KindWithNothingChosenServesNobodyWhateverCountIsTyped)
{
    // 04.03: breakfast chosen, lunch not, yet 25 children typed for lunch.
    choose("Завтрак", "Каши", "20");
    // Unchooses lunch's soup before 04.03 is copied; breakfast keeps its dish with 20 portions.
    tables().writeCell(TableName{TableNames::dishTable(s("Обед"), s("Супы"))}, ColumnName{s("Выбор")}, s("1"), s("0"));
    ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 4)), DayMenus::Outcome::Done);
    // 25 children are typed for kind 2 (lunch), yet with no dish chosen lunch serves nobody and is
    // not a meal of that day.
    inDay("04.03.2025", [](Database &day) { ChildrenFed(day).store(s("2"), 25); });
    const std::optional<RationSheet> alone = build(QDate(2025, 3, 4), QDate(2025, 3, 4));
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->mealsText(), s("завтрак"));
    // Only breakfast remains, so the share is breakfast's 22.5 %.
    EXPECT_DOUBLE_EQ(alone->dayShare, 0.225);

    // 06.03: nothing chosen at all, counts typed: left out, not a day of zeros.
    for (const char *section : {"Каши", "Напитки"})
        tables().writeCell(TableName{TableNames::dishTable(s("Завтрак"), s(section))}, ColumnName{s("Выбор")}, s("1"),
                           s("0"));
    // 06.03 is copied with nothing chosen in either kind.
    ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 6)), DayMenus::Outcome::Done);
    inDay("06.03.2025", [](Database &day) {
        ChildrenFed(day).store(s("1"), 30);
        ChildrenFed(day).store(s("2"), 25);
    });
    // The range runs to 06.03, but that day is left out rather than averaged in as zeros.
    const std::optional<RationSheet> week = build(QDate(2025, 3, 3), QDate(2025, 3, 6));
    ASSERT_TRUE(week);
    EXPECT_EQ(week->days, (QList<QDate>{QDate(2025, 3, 3), QDate(2025, 3, 4), QDate(2025, 3, 5)}));

    // A period of such days only is refused for its true cause.
    EXPECT_FALSE(build(QDate(2025, 3, 6), QDate(2025, 3, 6)));
    // The refusal names the period, the age and the missing choice of dishes, not a missing menu.
    EXPECT_EQ(dialogue.messages.last(),
              s("В меню дня за период с 06.03.2025 по 06.03.2025 не выбрано ни одного блюда для возраста "
                "«7–11 лет»: ведомость не составлена. Выберите блюда дня на странице «База блюд»."));
}

TEST_F(RationSheetTest, MealWithDishesButNoPortionsIsNamedAndItsDayLeftOut)
{
    // 04.03: breakfast's dishes chosen with 0 portions, 30 children typed
    // anyway; lunch as usual.
    choose("Завтрак", "Каши", "0");
    choose("Завтрак", "Напитки", "0");
    ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 4)), DayMenus::Outcome::Done);
    // 30 children typed for breakfast do not rescue the day: with no portions, 04.03 is named and
    // dropped.
    inDay("04.03.2025", [](Database &day) { ChildrenFed(day).store(s("1"), 30); });
    // 05.03: lunch is no meal of the checks; its dishes are left out and named.
    {
        // Lunch on 05.03 is marked NotChecked, so its soup is not counted that day.
        Session day(folder.path(), dialogue);
        day.openBase(s("05.03.2025"));
        KindMeals(day).store(s("2"), {Meal::NotChecked, Age::From7To11});
    }

    // Both 04.03 and lunch-less 05.03 are now set apart from normal days.
    const RationSheet week = sheet();
    EXPECT_EQ(week.days, (QList<QDate>{QDate(2025, 3, 3), QDate(2025, 3, 5)})); // out of the average
    EXPECT_EQ(week.daysWithoutPortions, QStringList{s("04.03.2025: «Завтрак» (завтрак)")});
    EXPECT_EQ(week.kindsNotMeals, QStringList{s("«Обед»")});
    // 05.03 now has breakfast cereal alone: 0.075 × 40 = 3000 g over 50 = 60; 03.03 keeps its 70.
    expectDays(row(week, s("Крупы, бобовые")), {70, 60});
    // Both notes arrive together in the single closing message.
    const QString told = dialogue.messages.last();
    EXPECT_TRUE(told.contains(s("Не учтены дни, где у выбранных блюд не указаны порции: 04.03.2025: «Завтрак» "
                                "(завтрак).")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(s("Не учтены виды меню, не отмеченные как приём пищи: «Обед»."))) << told.toStdString();

    // That day alone: refused for what is really missing.
    EXPECT_FALSE(build(QDate(2025, 3, 4), QDate(2025, 3, 4)));
    // With only the portion-less day in range, the refusal names that day and meal.
    EXPECT_EQ(dialogue.messages.last(),
              s("Ведомость за период с 04.03.2025 по 04.03.2025 не составлена: у выбранных блюд не указаны порции — "
                "04.03.2025: «Завтрак» (завтрак). Укажите порции блюд этих дней на странице «База блюд»."));
}

TEST_F(RationSheetTest, AllowanceAndMealSharesAreTheCanteensChoice)
{
    // Empty text, words, negatives and anything above 100 are refused; a decimal comma is
    // accepted.
    for (const char *bad : {"", "много", "-1", "100,5"})
        EXPECT_FALSE(RationSettings::parsePercent(s(bad))) << bad;
    EXPECT_EQ(RationSettings::parsePercent(s("32,75")), 32.75);

    // Read from the general base, whichever base is open.
    const auto choose = [this](double allowance, double lunch) {
        // Settings are written to the general base through GeneralBase, whichever base the session
        // has open.
        GeneralBase general(session);
        RationSettings::Choice choice;
        choice.allowancePercent = allowance;
        choice.mealPercents.insert(Meal::Lunch, lunch);
        RationSettings(general.db()).store(choice);
    };
    // Allowance 35 %, lunch 32.75 %: share 0.225 + 0.3275 = 0.5525.
    choose(35, 32.75);
    const RationSheet chosen = sheet();
    EXPECT_DOUBLE_EQ(chosen.dayShare, 0.5525);
    const RationRow &milk = row(chosen, s("Молоко"));
    // 300 × 0.5525 = 165.75; (220 − 165.75) / 165.75 = 32.73 %, shown as 32.7.
    EXPECT_DOUBLE_EQ(milk.norm, 165.75);
    EXPECT_DOUBLE_EQ(milk.deviation, 32.7);
    // 32.7 lies within ±35 %, so milk is not flagged, while eggs at −100 % still are.
    EXPECT_FALSE(milk.flagged()); // within ±35 %
    EXPECT_TRUE(row(chosen, s("Яйцо, шт")).flagged());

    // The workbook keeps the norm as worked out, the "+" of an unflagged
    // deviation, the appendix's conditions under their rows and the notes.
    const RationFiles::Written written = RationFiles(session).write(chosen);
    // Maps data rows from row 9 by the first line of column B, then prints milk's norm, deviation,
    // number format and boldness, the vegetables cell, A5, and the first column-A text that begins
    // with the groups notice.
    const char *script = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = {str(ws.cell(r, 2).value).split('\n')[0]: r for r in range(9, ws.max_row + 1)}
milk = rows['Молоко']
print(ws.cell(milk, 3).value, ws.cell(milk, 7).value, ws.cell(milk, 7).number_format, ws.cell(milk, 7).font.b)
print(ws.cell(rows['Овощи'], 2).value)
print(ws['A5'].value)
texts = [ws.cell(r, 1).value for r in range(1, ws.max_row + 1) if isinstance(ws.cell(r, 1).value, str)]
print(next(t for t in texts if t.startswith('Группа взята')))
)";
    QProcess python;
    // Needs python3 with openpyxl at that path; the wait is capped at 60 seconds and the exit code
    // is checked before the output.
    python.start(s("/usr/bin/python3"), {s("-c"), s(script), written.workbook});
    python.waitForFinished(60000);
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(s("\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << lines.join(s("\n")).toStdString();
    // The number format shows the sign of a positive deviation; bold is off because the row is
    // unflagged.
    EXPECT_EQ(lines[0], s("165.75 32.7 +0.0;-0.0;0 False"));
    EXPECT_EQ(lines[1], s("Овощи"));
    EXPECT_TRUE(lines[2].startsWith(s("свежие и мороженые, включая соленые и квашеные (не более 10 %")))
        << lines[2].toStdString();
    // Shares are printed rounded to one decimal: 55.25 % becomes 55.3 %, and lunch's 32.75 %
    // becomes 32.8 %.
    EXPECT_TRUE(lines[3].contains(s("в доле приёмов пищи 55,3 % (завтрак 22,5 %, обед 32,8 %); допустимое "
                                    "отклонение ±35 %. Доли приёмов и допуск — настройки программы.")))
        << lines[3].toStdString();
    EXPECT_TRUE(lines[4].contains(s("Молоко: «Молоко»"))) << lines[4].toStdString();
    QFile page(written.page);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page is written in Windows-1251, so it is decoded before the text checks.
    const QString text = AnsiText::fromWindows1251(page.readAll());
    EXPECT_TRUE(text.contains(s("<td id=\"tip2\">Сахар<br><small>в том числе для приготовления блюд и напитков")));
    // The page prints the deviation with its sign and a decimal comma.
    EXPECT_TRUE(text.contains(s("<td>+32,7</td>")));

    // Back to the program's defaults: nothing of the choice is kept.
    choose(5, 32.5);
    Database general;
    general.open(session.paths().generalBase());
    EXPECT_EQ(general.scalar(s("SELECT count(*) FROM \"RationSettings\"")), s("0"));
    EXPECT_DOUBLE_EQ(sheet().dayShare, 0.55);
}

TEST_F(RationSheetTest, EmptyDayBaseNamesItsDay)
{
    // Truncates the 05.03 day base to zero bytes.
    QFile(session.paths().dayBase(s("05.03.2025"))).resize(0);
    try {
        build();
        ADD_FAILURE() << "an empty day base was read";
    } catch (const StoreError &e) {
        // The StoreError's message begins by naming the day that could not be read.
        EXPECT_TRUE(e.message().startsWith(s("Меню дня 05.03.2025 не прочитано: "))) << e.message().toStdString();
    }
    // The failed read leaves the truncated file as it was.
    EXPECT_EQ(QFileInfo(session.paths().dayBase(s("05.03.2025"))).size(), 0);
}

TEST_F(RationSheetTest, UnitsAreConvertedOrTheProductIsLeftOutAndNamed)
{
    // 03.03 only; each product's unit changed in the day base. Tea is an egg
    // here (group stored in the general base), one a portion.
    {
        // Tea (product 4) is given the egg group in the general base, so one portion weight of 1
        // counts as one egg.
        GeneralBase general(session);
        ProductGroups(general.db()).store(s("4"), group("Яйцо, шт"));
    }
    // Each case sets the units of milk, cereal, sugar and tea, then gives the expected per-child
    // amounts and the list of products left out.
    const struct
    {
        const char *milk, *cereal, *sugar, *egg;
        double milkMl, cerealG, sugarG, eggs;
        const char *notCounted;
    } cases[] = {
        {"л", "кг", "кг", "шт", 200, 70, 16.5, 1, ""},
        {"мл", "г", "г.", "ШТ.", 0.2, 0.07, 0.0165, 1, ""},
        {"ящик", "кг", "кг", "шт", 0, 70, 16.5, 1, "Молоко (ящик)"},
        {"л", "шт", "", "кг", 200, 0, 0, 0, "Крупа (шт), Сахар (единица не указана), Чай (кг)"},
    };
    for (const auto &c : cases) {
        inDay("03.03.2025", [&](Database &day) {
            const char *units[] = {c.milk, c.cereal, c.sugar, c.egg};
            for (int p = 0; p < 4; ++p)
                day.exec(s("UPDATE \"Nakladnaya\" SET \"Единицы измерения\" = ?1 WHERE \"id\" = ?2"),
                         {s(units[p]), QString::number(p + 1)});
            // Sets product 4's weight in the dish-1 column of breakfast's drinks gram table to 1,
            // so each tea portion counts as one unit.
            day.exec(s("UPDATE \"GB_R_Завтрак^PodR_Напитки^\" SET \"1_num_1\" = '1' WHERE \"id\" = 4"));
        });
        // Cleared so that last() refers to this build's message only.
        dialogue.messages.clear();
        const std::optional<RationSheet> built = build(QDate(2025, 3, 3), QDate(2025, 3, 3));
        ASSERT_TRUE(built);
        expectDays(row(*built, s("Молоко")), {c.milkMl});
        expectDays(row(*built, s("Крупы, бобовые")), {c.cerealG});
        expectDays(row(*built, s("Сахар")), {c.sugarG});
        expectDays(row(*built, s("Яйцо, шт")), {c.eggs});
        EXPECT_EQ(built->notCounted.join(s(", ")), s(c.notCounted));
        ASSERT_FALSE(dialogue.messages.isEmpty()); // the groups taken from names are told in any case
        // A non-empty not-counted text must end the message's list; otherwise no "not counted"
        // note may appear.
        if (*c.notCounted)
            EXPECT_TRUE(dialogue.messages.last().contains(s(c.notCounted) + QLatin1Char('.')))
                << dialogue.messages.join(s("\n")).toStdString();
        else
            EXPECT_FALSE(dialogue.messages.last().contains(s("Не учтены"))) << dialogue.messages.last().toStdString();
    }
}

TEST_F(RationSheetTest, DeviationFlaggedOnlyBeyondTheAllowance)
{
    const struct
    {
        double deviation;
        bool flagged;
    } cases[] = {{5, false}, {-5, false}, {5.1, true}, {-5.1, true}, {0, false}, {-100, true}};
    for (const auto &c : cases) {
        RationRow r;
        r.group = group("Молоко");
        r.deviation = c.deviation;
        EXPECT_EQ(r.flagged(), c.flagged) << c.deviation;
        // Fish has no norm, so no deviation ever flags its row.
        r.group = group("Рыба"); // no norm, never flagged
        EXPECT_FALSE(r.flagged()) << c.deviation;
    }
    // Positive values get a "+" and decimals take a comma.
    EXPECT_EQ(RationSheet::deviationText(5), s("+5"));
    EXPECT_EQ(RationSheet::deviationText(-36.4), s("-36,4"));
}

TEST_F(RationSheetTest, GroupStoredInTheGeneralBaseCountsForDaysMadeBefore)
{
    // The day bases were copied before tea got a group.
    {
        GeneralBase general(session);
        // Groups stored after the day bases were copied: tea becomes juice, and milk is cleared to
        // no group.
        ProductGroups(general.db()).store(s("4"), group("Соки"));
        ProductGroups(general.db()).store(s("1"), std::nullopt);
    }
    const RationSheet s7 = sheet();
    expectDays(row(s7, s("Соки")), {1, 0.8});
    // Milk's amounts move to an ungrouped row, while the milk group is left at 0.
    expectDays(row(s7, s("Молоко (без группы)")), {200, 240});
    EXPECT_DOUBLE_EQ(row(s7, s("Молоко")).average, 0);
    // What the user stored is no guess; the rest still are.
    EXPECT_FALSE(s7.groupsFromNames.contains(group("Соки")));
    EXPECT_FALSE(s7.groupsFromNames.contains(group("Молоко")));
    // Only the groups still guessed from names stay in the notice.
    EXPECT_EQ(s7.groupsFromNames.value(group("Сахар")), QStringList{s("«Сахар»")});
}

TEST_F(RationSheetTest, PeriodWithoutDayMenuOrMealForTheAgeIsRefused)
{
    // No day menus exist for 10.03–14.03, so the sheet is refused with that reason.
    EXPECT_FALSE(build(QDate(2025, 3, 10), QDate(2025, 3, 14)));
    ASSERT_FALSE(dialogue.messages.isEmpty());
    EXPECT_EQ(dialogue.messages.last(), s("За период с 10.03.2025 по 14.03.2025 нет ни одного меню дня: ведомость не "
                                          "составлена. Выберите период, за который меню дня созданы."));
    // A start after the end is refused.
    EXPECT_FALSE(build(QDate(2025, 3, 5), QDate(2025, 3, 3)));
    // Kinds set for 7–11 only: the older children's sheet has no meal to show.
    EXPECT_FALSE(build(QDate(2025, 3, 3), QDate(2025, 3, 5), Age::From12));
    // Both kinds are set for 7–11 only, so the older age has no meal to show.
    EXPECT_TRUE(dialogue.messages.last().contains(s("нет приёмов пищи для возраста «12 лет и старше»")))
        << dialogue.messages.last().toStdString();
    // Refusals create no output folder.
    EXPECT_FALSE(QFile::exists(folder.path() + s("/excel")));
}

TEST_F(RationSheetTest, ReadingLeavesTheBasesAsTheyWere)
{
    // SHA-256 of each file's bytes, taken before and after building.
    const auto digest = [](const QString &path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    };
    const QStringList paths = {session.paths().generalBase(), session.paths().dayBase(s("03.03.2025")),
                               session.paths().dayBase(s("05.03.2025"))};
    QList<QByteArray> before;
    for (const QString &path : paths)
        before << digest(path);
    // Builds the sheet, which reads the general base and both day bases.
    sheet();
    for (int i = 0; i < paths.size(); ++i)
        EXPECT_EQ(digest(paths[i]), before[i]) << paths[i].toStdString();
    Database general;
    general.open(session.paths().generalBase());
    // Reading never creates the product-groups table in the general base.
    EXPECT_FALSE(general.tableExists(ProductGroups::kTable));
}

TEST_F(RationSheetTest, ChildrenFedDefaultsToTheLargestPortionCount)
{
    Database day;
    day.open(session.paths().dayBase(s("03.03.2025")));
    ChildrenFed children(day);
    // The default is the largest portion count among breakfast's chosen dishes: max(20 porridges,
    // 30 teas) = 30.
    EXPECT_EQ(children.of(s("1"), s("Завтрак")), 30);
    EXPECT_TRUE(children.anyChosen(s("Завтрак")));
    children.store(s("1"), 28);
    EXPECT_EQ(children.of(s("1"), s("Завтрак")), 28);
    // Storing nullopt drops the typed count, and the default returns.
    children.store(s("1"), std::nullopt);
    EXPECT_EQ(children.of(s("1"), s("Завтрак")), 30);
    // Zero, negatives, fractions, words, empty text and counts above 100000 are refused.
    for (const char *bad : {"0", "-3", "2,5", "много", "", "100001"})
        EXPECT_FALSE(ChildrenFed::parse(s(bad))) << bad;
}

TEST_F(RationSheetTest, WorkbookAndPageFollowTheFormOfAppendix13)
{
    const RationFiles::Written written = RationFiles(session).write(sheet());
    // Files are named by the period and placed in the excel and menu folders under the base
    // folder.
    EXPECT_EQ(written.workbook, folder.path() + s("/excel/ration_03.03.2025_05.03.2025.xlsx"));
    EXPECT_EQ(written.page, folder.path() + s("/menu/ration_03.03.2025_05.03.2025.html"));

    // Rows by their first cell: the heads, milk, eggs, tea, the ungrouped
    // product; the merged heads; the rows under the table.
    const char *script = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
def show(r):
    return '|'.join(f'{type(c.value).__name__}:{c.value}' for c in ws[r][:7])
print(ws['A2'].value)
print(ws['A3'].value)
print(ws['A4'].value)
rows = {ws.cell(r, 2).value: r for r in range(9, ws.max_row + 1)}
print(show(7))
print(show(8))
for name in ('Хлеб ржаной', 'Молоко', 'Яйцо, шт', 'Чай', 'Лавровый лист (без группы)'):
    print(show(rows[name]))
print(sorted(str(m) for m in ws.merged_cells.ranges))
print(ws.cell(rows['Молоко'], 7).font.color.rgb, bool(ws.cell(rows['Чай'], 7).font.b))
texts = [ws.cell(r, 1).value for r in range(1, ws.max_row + 1) if isinstance(ws.cell(r, 1).value, str)]
print(next(t for t in texts if t.startswith('Рекомендации')))
print(next(t for t in texts if t.startswith('Руководитель')))
print(ws.page_setup.orientation)
)";
    QProcess python;
    python.start(s("/usr/bin/python3"), {s("-c"), s(script), written.workbook});
    python.waitForFinished(60000);
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(s("\n"), Qt::SkipEmptyParts);
    // Fifteen printed lines; the size is asserted before indexing them.
    ASSERT_EQ(lines.size(), 15) << lines.join(s("\n")).toStdString();
    EXPECT_EQ(lines[0], s("Ведомость контроля за рационом питания с 03.03.2025 по 05.03.2025"));
    EXPECT_EQ(lines[1], s("Режим питания: завтрак, обед"));
    EXPECT_EQ(lines[2], s("Возрастная категория: 7–11 лет"));
    EXPECT_EQ(lines[3], s("str:№ п/п|str:Наименование группы пищевой продукции|str:Норма нетто на приёмы пищи|"
                          "str:Количество пищевой продукции нетто на одного человека в день|NoneType:None|"
                          "str:В среднем за период|str:Отклонение от нормы в % (+/-)"));
    EXPECT_EQ(lines[4], s("NoneType:None|NoneType:None|NoneType:None|str:03.03.2025|str:05.03.2025|"
                          "NoneType:None|NoneType:None"));
    // Rye bread: norm 80 × 0.55 = 44, nothing served, so −100. Whole numbers are stored as int.
    EXPECT_EQ(lines[5], s("int:1|str:Хлеб ржаной|int:44|int:0|int:0|int:0|int:-100"));
    // Each row's number is the group index + 1; milk's deviation 33.3 stays a float.
    EXPECT_EQ(lines[6], s("int:19|str:Молоко|int:165|int:200|int:240|int:220|float:33.3"));
    EXPECT_EQ(lines[7], s("int:18|str:Яйцо, шт|float:0.55|int:0|int:0|int:0|int:-100"));
    // Tea shows "no data" as its norm, an average of (1 + 0.8) / 2 = 0.9, and an empty deviation.
    EXPECT_EQ(lines[8], s("int:25|str:Чай|str:нет данных|int:1|float:0.8|float:0.9|NoneType:None"));
    // The ungrouped product is numbered after all 30 groups.
    EXPECT_EQ(lines[9], s("int:31|str:Лавровый лист (без группы)|NoneType:None|float:0.2|float:0.2|float:0.2|"
                          "NoneType:None"));
    EXPECT_EQ(lines[10], s("['A7:A8', 'B7:B8', 'C7:C8', 'D7:E7', 'F7:F8', 'G7:G8']"));
    // The flagged deviation is red; tea's cell is not bold.
    EXPECT_EQ(lines[11], s("FFFF0000 False")); // milk flagged; tea, without a norm, not
    EXPECT_TRUE(lines[12].startsWith(s("Рекомендации по корректировке меню: ___")));
    EXPECT_TRUE(lines[13].contains(s("Дата ознакомления: «____»"))) << lines[13].toStdString();
    EXPECT_EQ(lines[14], s("landscape"));

    QFile page(written.page);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = AnsiText::fromWindows1251(page.readAll());
    // The page separates its cells with carriage returns and mirrors the workbook's merged heads
    // through rowspan and colspan.
    EXPECT_TRUE(text.contains(s("<td rowspan=\"2\">№ п/п</td>\r<td rowspan=\"2\">Наименование группы пищевой "
                                "продукции</td>\r<td rowspan=\"2\">Норма нетто на приёмы пищи</td>\r<td "
                                "colspan=\"2\">Количество пищевой продукции нетто на одного человека в день</td>")));
    EXPECT_TRUE(
        text.contains(s("<tr>\r<td>19</td>\r<td id=\"tip2\">Молоко</td>\r<td>165</td>\r<td>200</td>\r"
                        "<td>240</td>\r<td>220</td>\r<td style=\"color: red; font-weight: bold;\">+33,3</td>")));
    EXPECT_TRUE(text.contains(s("<td id=\"tip2\">Чай</td>\r<td>нет данных</td>")));
    EXPECT_TRUE(text.contains(s("Рекомендации по корректировке меню: ___")));
    EXPECT_TRUE(text.contains(s("Медицинский работник ____________________ / ____________________   Дата: «____»")));
    EXPECT_TRUE(text.endsWith(s("</body></html>\r\n")));
}

TEST(FoodSetsTest, NormsOfAppendix7ForBothAgeGroups)
{
    // SanPiN 2.3/2.4.3590-20, Appendix 7, as the reproductions print it: net
    // g or ml a child a day (eggs: pieces); -1: no figure found.
    const struct
    {
        const char *group;
        double from7To11, from12;
    } source[] = {
        {"Хлеб ржаной", 80, 120},
        {"Хлеб пшеничный", 150, 200},
        {"Мука", 15, 20},
        {"Крупы, бобовые", 45, 50},
        {"Макаронные изделия", 15, 20},
        {"Овощи", 280, 320},
        {"Картофель", 187, 187},
        {"Фрукты", 185, 185},
        {"Сухофрукты", 15, 20},
        {"Соки", 200, 200},
        {"Мясо", 70, 78},
        {"Птица", 35, 53},
        {"Субпродукты", 30, 40},
        {"Кондитерские изделия", 10, 15},
        {"Сахар", 30, 35},
        {"Масло сливочное", 30, 35},
        {"Масло растительное", 15, 18},
        {"Яйцо, шт", 1, 1},
        {"Молоко", 300, 350},
        {"Кисломолочная продукция", 150, 180},
        {"Творог", 50, 60},
        {"Сметана", 10, 10},
        {"Рыба", -1, -1},
        {"Сыр", 10, 15},
        {"Чай", -1, -1},
        {"Какао-порошок", -1, -1},
        {"Кофейный напиток", -1, -1},
        {"Дрожжи", -1, -1},
        {"Крахмал", -1, -1},
        {"Соль", -1, -1},
    };
    // The table lists every group, and in FoodSets' index order.
    ASSERT_EQ(FoodSets::count(), int(std::size(source)));
    for (int g = 0; g < FoodSets::count(); ++g) {
        const auto &row = source[g];
        EXPECT_EQ(FoodSets::text(g), s(row.group)) << g;
        // −1 in the table means the group has no norm.
        EXPECT_EQ(FoodSets::hasNorm(g), row.from7To11 >= 0) << row.group;
        if (FoodSets::hasNorm(g)) {
            EXPECT_EQ(FoodSets::norm(g, Age::From7To11), row.from7To11) << row.group;
            EXPECT_EQ(FoodSets::norm(g, Age::From12), row.from12) << row.group;
        }
    }
    EXPECT_TRUE(FoodSets::set(group("Яйцо, шт")).pieces);
    const RationSettings::Choice byDefault;
    // Default shares: breakfast alone is 22.5 %; all five meals add up to 100 %.
    EXPECT_DOUBLE_EQ(byDefault.dayShare({Meal::Breakfast}), 0.225);
    EXPECT_DOUBLE_EQ(
        byDefault.dayShare({Meal::Breakfast, Meal::SecondBreakfast, Meal::Lunch, Meal::AfternoonSnack, Meal::Supper}),
        1);
}

TEST(FoodSetsTest, ProductNamesRecognisedTheSpecificWordFirst)
{
    const struct
    {
        const char *name;
        const char *group; // empty: no group
    } cases[] = {
        // Words that once lost to a broader rule.
        {"Печенье сахарное", "Кондитерские изделия"},
        {"Мука ржаная", ""}, // the appendix's row is wheat flour
        {"Крахмал картофельный", "Крахмал"},
        {"Соус сметанный", ""},
        {"Сырок глазированный", "Творог"},
        {"Пряник", "Кондитерские изделия"},
        {"Вафли", "Кондитерские изделия"},
        {"Печень говяжья", "Субпродукты"},
        // Every product of the demo canteen.
        {"Молоко 3,2%", "Молоко"},
        {"Масло сливочное 72,5%", "Масло сливочное"},
        {"Сахар-песок", "Сахар"},
        {"Соль йодированная", "Соль"},
        {"Крупа манная", "Крупы, бобовые"},
        {"Хлопья овсяные", "Крупы, бобовые"},
        {"Крупа гречневая", "Крупы, бобовые"},
        {"Рис длиннозёрный", "Крупы, бобовые"},
        {"Крупа пшённая", "Крупы, бобовые"},
        {"Макаронные изделия", "Макаронные изделия"},
        {"Мука пшеничная в/с", "Мука"},
        {"Яйцо куриное С1", "Яйцо, шт"},
        {"Творог 9%", "Творог"},
        {"Сметана 15%", "Сметана"},
        {"Сыр полутвёрдый", "Сыр"},
        {"Хлеб пшеничный", "Хлеб пшеничный"},
        {"Хлеб ржано-пшеничный", "Хлеб ржаной"},
        {"Говядина б/к", "Мясо"},
        {"Филе куриное", "Птица"},
        {"Минтай филе", "Рыба"},
        {"Картофель", "Картофель"},
        {"Морковь", "Овощи"},
        {"Лук репчатый", "Овощи"},
        {"Капуста белокочанная", "Овощи"},
        {"Свёкла", "Овощи"},
        {"Огурцы свежие", "Овощи"},
        {"Помидоры свежие", "Овощи"},
        {"Горошек зелёный консервированный", "Овощи"},
        {"Томатная паста", "Овощи"},
        {"Масло подсолнечное", "Масло растительное"},
        {"Яблоки", "Фрукты"},
        {"Бананы", "Фрукты"},
        {"Изюм", "Сухофрукты"},
        {"Сухофрукты (смесь)", "Сухофрукты"},
        {"Чай чёрный", "Чай"},
        {"Какао-порошок", "Какао-порошок"},
        {"Лимоны", "Фрукты"},
        {"Кефир 2,5%", "Кисломолочная продукция"},
        {"Йогурт питьевой", "Кисломолочная продукция"},
        {"Лавровый лист", ""},
        {"Дрожжи прессованные", "Дрожжи"},
        {"Ванилин", ""},
        // A stem is a whole word, never the start of another one.
        {"Картофель сырой очищенный", "Картофель"},
        {"Морковь сырая", "Овощи"},
        {"Свёкла сырая", "Овощи"},
        {"Сырники", ""},
        {"Сыр российский", "Сыр"},
        {"Макароны из муки высшего сорта", "Макаронные изделия"},
        {"Лимонная кислота", ""},
        {"Лимонад", ""},
        {"Сок лимонный", "Соки"},
        {"Куркума молотая", ""},
        {"Окорочка куриные", "Птица"},
        {"Курица (тушка)", "Птица"},
        {"Фасоль стручковая", "Овощи"},
        {"Яблоки сушёные", "Сухофрукты"},
        {"Груши сушёные", "Сухофрукты"},
        {"Фрукты сушёные", "Сухофрукты"},
        {"Печенье овсяное", "Кондитерские изделия"},
        {"Хлеб пшеничный в/с", "Хлеб пшеничный"},
        // Rows the names once missed.
        {"Фарш говяжий", "Мясо"},
        {"Говяжья вырезка", "Мясо"},
        {"Перец сладкий", "Овощи"},
        {"Перец чёрный молотый", ""},
        {"Тыква", "Овощи"},
        {"Кукуруза консервированная", "Овощи"},
        {"Крупа кукурузная", "Крупы, бобовые"},
        {"Брокколи замороженная", "Овощи"},
        {"Редис", "Овощи"},
        {"Виноград", "Фрукты"},
        {"Персики", "Фрукты"},
        {"Клюква", "Фрукты"},
        {"Напиток витаминизированный", "Соки"},
        {"Шиповник сушёный", "Сухофрукты"},
        {"Ацидофилин", "Кисломолочная продукция"},
        {"Судак филе", "Рыба"},
        {"Шоколад молочный", "Кондитерские изделия"},
        {"Чай с лимоном", "Чай"},
        // Others.
        {"Сок яблочный", "Соки"},
        {"Курага", "Сухофрукты"},
        {"Сырок творожный", "Творог"},
        {"Фасоль", "Крупы, бобовые"},
        {"Кофейный напиток", "Кофейный напиток"},
    };
    for (const auto &c : cases) {
        const std::optional<int> found = FoodSets::recognise(s(c.name));
        // No group compares as an empty string.
        EXPECT_EQ(found ? FoodSets::text(*found) : QString(), s(c.group)) << c.name;
    }
}

TEST_F(RationSheetTest, CommandLineSetsChildrenAndPrintsTheSheet)
{
    // The session is closed so that the command-line process works on the bases by itself.
    session.close();
    const CliRun before =
        runCli(folder.path(), {s("children"), s("--day"), s("03.03.2025"), s("--kind"), s("Завтрак")});
    EXPECT_EQ(before.exitCode, 0) << before.err.toStdString();
    // Without a typed count it prints the default of 30.
    EXPECT_EQ(before.out, s("30\n"));
    const CliRun typed = runCli(
        folder.path(), {s("children"), s("--day"), s("03.03.2025"), s("--kind"), s("Завтрак"), s("--count"), s("20")});
    EXPECT_EQ(typed.out, s("20\n"));
    const CliRun bad = runCli(
        folder.path(), {s("children"), s("--day"), s("03.03.2025"), s("--kind"), s("Завтрак"), s("--count"), s("два")});
    // A count that is not a number exits non-zero and quotes the bad text.
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains(s("Неверное число детей «два»"))) << bad.err.toStdString();

    QTemporaryDir out;
    // --out redirects both files into the temporary folder.
    const CliRun run = runCli(folder.path(), {s("ration"), s("--from"), s("03.03.2025"), s("--to"), s("05.03.2025"),
                                              s("--age"), s("7-11"), s("--out"), out.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(s("\n"), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], s("Группа\t03.03.2025\t05.03.2025\tВ среднем\tНорма\tОтклонение, %"));
    // 6000 ml among the 20 children typed for 03.03.
    EXPECT_TRUE(lines.contains(s("Молоко\t300\t240\t270\t165\t+63,6 !")));
    // Tea: 30 g / 20 = 1.5.
    const QStringList tea = lines.filter(s("Чай\t1,5\t0,8\t"));
    ASSERT_EQ(tea.size(), 1);
    EXPECT_TRUE(tea[0].endsWith(s("\tнет данных\t"))) << tea[0].toStdString();
    // The ungrouped row leaves its norm and deviation columns empty.
    EXPECT_TRUE(lines.contains(s("Лавровый лист (без группы)\t0,2\t0,2\t0,2\t\t")));
    EXPECT_TRUE(QFile::exists(out.path() + s("/ration_03.03.2025_05.03.2025.xlsx")));
    EXPECT_TRUE(QFile::exists(out.path() + s("/ration_03.03.2025_05.03.2025.html")));

    const CliRun none = runCli(folder.path(), {s("ration"), s("--from"), s("01.04.2025"), s("--to"), s("02.04.2025")});
    EXPECT_NE(none.exitCode, 0);
    EXPECT_TRUE(none.err.contains(s("нет ни одного меню дня"))) << none.err.toStdString();
    // An age outside the known ones makes the command exit non-zero.
    EXPECT_NE(runCli(folder.path(),
                     {s("ration"), s("--from"), s("01.04.2025"), s("--to"), s("02.04.2025"), s("--age"), s("5")})
                  .exitCode,
              0);
}

TEST_F(RationSheetTest, CommandLineSetsTheAllowanceAndMealShares)
{
    session.close();
    // Each call runs the ration-settings command in a fresh process against the base folder.
    const auto settings = [this](QStringList args) {
        args.prepend(s("ration-settings"));
        return runCli(folder.path(), args);
    };
    const CliRun byDefault = settings({});
    EXPECT_EQ(byDefault.exitCode, 0) << byDefault.err.toStdString();
    EXPECT_TRUE(byDefault.out.startsWith(s("Допустимое отклонение, %\t5\nзавтрак, %\t22,5\nвторой завтрак, %\t7,5\n")))
        << byDefault.out.toStdString();

    const CliRun set = settings({s("--allowance"), s("40"), s("--meal"), s("Обед"), s("--share"), s("35")});
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_TRUE(set.out.contains(s("Допустимое отклонение, %\t40\n"))) << set.out.toStdString();
    EXPECT_TRUE(set.out.contains(s("\nобед, %\t35\n"))) << set.out.toStdString();

    // A wrong figure or meal is refused and changes nothing.
    for (const QStringList &bad :
         {QStringList{s("--allowance"), s("сорок")}, QStringList{s("--meal"), s("обед"), s("--share"), s("120")},
          QStringList{s("--meal"), s("перекус"), s("--share"), s("10")}, QStringList{s("--meal"), s("обед")}}) {
        const CliRun refused = settings(bad);
        EXPECT_NE(refused.exitCode, 0) << bad.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(refused.err.isEmpty());
    }
    // Every refused call left the stored settings as the successful call set them.
    EXPECT_EQ(settings({}).out, set.out);

    // Milk: 220 against 172,5 (57,5 % of the day), +27,5 % within ±40 %: not marked.
    const CliRun run = runCli(folder.path(), {s("ration"), s("--from"), s("03.03.2025"), s("--to"), s("05.03.2025")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // 300 × (0.225 + 0.35) = 172.5; (220 − 172.5) / 172.5 = 27.5 %, within ±40 %, so there is no
    // "!".
    EXPECT_TRUE(run.out.contains(s("\nМолоко\t200\t240\t220\t172,5\t+27,5\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(s("Группа взята по названию продукта"))) << run.err.toStdString();

    // --default brings back exactly the listing of the defaults.
    EXPECT_EQ(settings({s("--default")}).out, byDefault.out);
}

} // namespace
