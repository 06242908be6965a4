/*
 * Tests GridLoader, which builds the QueryResult behind each grid, on a tiny base with one more
 * kind and section whose names carry quotes, carets and SQL wildcard characters. SetUp adds that
 * kind, its section and five dishes through MenuStructure and DishBase, then selects the kind and
 * section in the session. The loader is built from session.db() and session.state(), so those
 * selections decide which tables and per-kind or per-dish columns its queries read. Each test then
 * checks the column list and the values of one column.
 */
#include "core/store/GridLoader.h"

#include "TestFolder.h"
#include "core/Session.h"
#include "core/dishes/DishBase.h"
#include "core/menu/MenuStructure.h"
#include "core/store/TableNames.h"

#include <gtest/gtest.h>

namespace {

// Names the window's checks would refuse still reach the store through older
// bases and renames; the loader must take them as they are.
const QString kKind = QStringLiteral("Обед \"№1\" ^ 'x'");
// Together with kKind, this name goes into the table name from TableNames::gramTable(kKind,
// kSection) that the grammage test writes to.
const QString kSection = QStringLiteral("Суп ^PodR_ №2");

// Gathers cell c of every row, in row order; c must be a valid index in each row.
QStringList column(const QueryResult &r, int c)
{
    QStringList values;
    for (const QStringList &row : r.rows)
        values << row.at(c);
    return values;
}

class GridLoaderTest : public ::testing::Test
{
protected:
    // The kind must exist before its section, and a dish needs both; addDish returning a non-empty
    // value is taken as success.
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
        MenuStructure menu(session);
        ASSERT_TRUE(menu.addKindRows(kKind));
        ASSERT_TRUE(menu.addSectionRows(kKind, kSection));
        DishBase dishes(session);
        for (const QString &name : kDishes)
            ASSERT_FALSE(dishes.addDish(kKind, kSection, name).isEmpty()) << name.toStdString();
        // The selected kind supplies state().kindId, which names the requisition's per-kind
        // columns below.
        session.selectKind(kKind);
        session.selectSection(kSection);
    }

    // Each name carries one character that is special to SQL LIKE or to quoting (", %, ', _), or
    // differs only in case; the list order is the order dishes() is expected to return.
    const QStringList kDishes = {QStringLiteral("Щи \"суточные\""), QStringLiteral("Борщ 100%"),
                                 QStringLiteral("СУП-пюре"), QStringLiteral("Суп_лапша"),
                                 QStringLiteral("Рагу O'Brien")};
    // Members are constructed in declaration order: the session needs the folder and the dialogue,
    // and the loader needs the session.
    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
    GridLoader loader{session.db(), session.state()};
};

TEST_F(GridLoaderTest, DishListHasTwelveColumnsInTableOrder)
{
    const QueryResult r = loader.dishes();
    // Column 2 holds the names in the order they were added, and column 1 is "0" for each new
    // dish.
    EXPECT_EQ(r.columns, TableNames::kDishColumns);
    EXPECT_EQ(column(r, 2), kDishes);
    EXPECT_EQ(column(r, 1), QStringList(kDishes.size(), QStringLiteral("0")));
}

TEST_F(GridLoaderTest, DishSearchFoldsCaseAndTakesTheTextLiterally)
{
    struct Case
    {
        QString search;
        QStringList found;
    };
    // As LIKE wildcards, "%" and "_" would match all five names; here each finds only the name
    // containing that character. Text that would widen the query if it were spliced into the SQL
    // finds nothing.
    const Case cases[] = {
        {QStringLiteral("суп"), {QStringLiteral("СУП-пюре"), QStringLiteral("Суп_лапша")}},
        {QStringLiteral("ПЮРЕ"), {QStringLiteral("СУП-пюре")}},
        {QStringLiteral("%"), {QStringLiteral("Борщ 100%")}},
        {QStringLiteral("_"), {QStringLiteral("Суп_лапша")}},
        {QStringLiteral("\""), {QStringLiteral("Щи \"суточные\"")}},
        {QStringLiteral("o'b"), {QStringLiteral("Рагу O'Brien")}},
        {QStringLiteral("'"), {QStringLiteral("Рагу O'Brien")}},
        {QStringLiteral("' OR '1'='1"), {}},
        {QStringLiteral("%' --"), {}},
        {QStringLiteral("каша"), {}},
    };
    for (const Case &c : cases) {
        const QueryResult r = loader.dishes(c.search);
        EXPECT_EQ(column(r, 2), c.found) << "search: " << c.search.toStdString();
        // The column list stays complete even when no row matches.
        EXPECT_EQ(r.columns.size(), 12);
    }
}

TEST_F(GridLoaderTest, RequisitionShowsTheCurrentKindsColumnsInTheChosenOrder)
{
    const QueryResult r = loader.requisition({});
    const QString id = session.state().kindId;
    ASSERT_FALSE(id.isEmpty());
    // Four fixed columns, then six columns suffixed "_num_" plus the current kind's id.
    EXPECT_EQ(r.columns,
              (QStringList{QStringLiteral("id"), QStringLiteral("№"), QStringLiteral("Материальные ценности"),
                           QStringLiteral("Единицы измерения"), "Затребовано_num_" + id, "Отпущено_num_" + id,
                           "Цена_num_" + id, "Сумма_num_" + id, "НомерКарт_num_" + id, "Наценка_num_" + id}));
    EXPECT_EQ(column(r, 2), (QStringList{"Молоко", "Крупа", "Сахар", "Чай"}));

    // Prices sort by value, names alphabetically, "Нет" by id whatever the direction.
    TableAccess &t = session.tables();
    // Prices for row ids 1 to 4 are 100, 20,5 with a decimal comma, 3 and 0. Sorted by value in
    // descending order this gives ids 1,2,3,4. Sorted as text it would give "3", "20,5", "100",
    // "0", that is Сахар, Крупа, Молоко, Чай.
    const QString price = "Цена_num_" + id;
    t.writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{price}, QStringLiteral("1"),
                QStringLiteral("100"));
    t.writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{price}, QStringLiteral("2"),
                QStringLiteral("20,5"));
    t.writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{price}, QStringLiteral("3"), QStringLiteral("3"));
    t.writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{price}, QStringLiteral("4"), QStringLiteral("0"));
    EXPECT_EQ(column(loader.requisition({QStringLiteral("Цена"), SortDirection::Descending}), 2),
              (QStringList{"Молоко", "Крупа", "Сахар", "Чай"}));
    EXPECT_EQ(column(loader.requisition({QStringLiteral("Материальные ценности"), SortDirection::Ascending}), 2),
              (QStringList{"Крупа", "Молоко", "Сахар", "Чай"}));
    // Column 0 is the id; sorting by "Нет" keeps id order even when Descending is asked for.
    EXPECT_EQ(column(loader.requisition({QStringLiteral("Нет"), SortDirection::Descending}), 0),
              (QStringList{"1", "2", "3", "4"}));

    session.selectKind(QString());
    EXPECT_TRUE(loader.requisition({}).rows.isEmpty()) << "no kind is current";
}

TEST_F(GridLoaderTest, GrammageShowsTheCurrentDishsColumns)
{
    // state().dishId has not been set yet, so the query returns no rows.
    EXPECT_TRUE(loader.gram({}).rows.isEmpty()) << "no dish is current yet";

    // The id of the second dish in list order.
    const QString dish = column(loader.dishes(), 0).at(1);
    session.state().dishId = dish;
    // Writes 0,2 into the dish's first grammage column for product row 3.
    session.tables().writeCell(TableName{TableNames::gramTable(kKind, kSection)}, ColumnName{dish + "_num_1"},
                               QStringLiteral("3"), QStringLiteral("0,2"));
    // The header "Вес 1 порции" sorts on dish + "_num_1". Row 3 holds the only non-zero value, so
    // Сахар comes first and the other rows follow as Молоко, Крупа, Чай.
    const QueryResult r = loader.gram({QStringLiteral("Вес 1 порции"), SortDirection::Descending});
    EXPECT_EQ(r.columns, (QStringList{QStringLiteral("id"), QStringLiteral("Продукт"),
                                      QStringLiteral("Цена с наценкой"), dish + "_num_1", dish + "_num_2",
                                      QStringLiteral("Кол-во продуктов"), QStringLiteral("Сумма")}));
    EXPECT_EQ(column(r, 1), (QStringList{"Сахар", "Молоко", "Крупа", "Чай"}));
    // The value comes back as the stored text, decimal comma included.
    EXPECT_EQ(r.rows.first().at(3), QStringLiteral("0,2"));
}

TEST_F(GridLoaderTest, KindsAndSectionsShowEveryColumn)
{
    const QueryResult kinds = loader.kinds();
    EXPECT_EQ(kinds.columns, (QStringList{QStringLiteral("id"), QStringLiteral("Вид меню")}));
    // The tiny base's two kinds come first, then the kind added in SetUp.
    EXPECT_EQ(column(kinds, 1), (QStringList{QStringLiteral("Завтрак"), QStringLiteral("Обед"), kKind}));
    const QueryResult sections = loader.sections(kKind);
    EXPECT_EQ(sections.columns, (QStringList{QStringLiteral("id"), QStringLiteral("Раздел меню")}));
    EXPECT_EQ(column(sections, 1), QStringList{kSection});
}

} // namespace
