#include "BaseDump.h"
#include "BaseTies.h"
#include "CalcFixture.h"
#include "core/calc/Products.h"
#include "core/calc/Recalculation.h"
#include "core/dishes/DishBase.h"
#include "core/menu/MenuStructure.h"
#include "core/store/SqlName.h"

namespace {

using Strings = QStringList;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class ProductsTest : public CalcFixture
{
protected:
    // The product tables of the tiny base: the requisition, the template and
    // the three grammage tables of Каши, Напитки and Супы.
    Strings productTables() const
    {
        return {TableNames::kRequisitionTable, TableNames::kGramTemplateTable, porridges.gram(), drinks.gram(),
                soups.gram()};
    }
    bool hasRow(const QString &table, const QString &id)
    {
        return !session.db()
                    .scalar(QStringLiteral("SELECT id FROM ") + sqlName(table) + QStringLiteral(" WHERE id=?1"), {id})
                    .isEmpty();
    }

    Products products{session};
};

TEST_F(ProductsTest, AddedProductHasOneIdInEveryProductTable)
{
    // A deleted product's id is never given again: the new one gets 6, not 5.
    ASSERT_EQ(products.addProduct(s("Соль")), s("5"));
    ASSERT_TRUE(products.deleteProduct(ProductGrid::Unused, s("Соль"), s("5"), 1));
    const QString id = products.addProduct(s("Изюм"));
    ASSERT_EQ(id, s("6"));
    for (const QString &table : productTables())
        EXPECT_TRUE(hasRow(table, id)) << table.toStdString();
    EXPECT_EQ(brokenTies(session.tables()), Strings());
    // New rows: the name, empty "№" and unit, "0" everywhere else.
    EXPECT_EQ(requisition(s("Материальные ценности"), id), s("Изюм"));
    EXPECT_EQ(requisition(s("№"), id), QString());
    EXPECT_EQ(requisition(s("Единицы измерения"), id), QString());
    for (const char *column : {"Цена_num_1", "Наценка_num_2", "НомерКарт_num_1", "Доп2"})
        EXPECT_EQ(requisition(s(column), id), s("0")) << column;
    EXPECT_EQ(gramCell(soups, s("Продукт"), id), s("Изюм"));
    EXPECT_EQ(gramCell(porridges, TableNames::dishColumn(s("2"), 1), id), s("0"));

    // An empty name is refused and adds nothing.
    const std::string before = dumpBase(session.db());
    EXPECT_EQ(products.addProduct(QString()), QString());
    EXPECT_EQ(dialogue.messages.last(), s("Поле материальные ценности не может быть пустым"));
    EXPECT_EQ(dumpBase(session.db()), before);
}

TEST_F(ProductsTest, DeletingFromTheRequisitionAsksAndRecomputesDishPrices)
{
    Recalculation(session).runSteps(s("111101"), QString(), s("Завтрак"));
    ASSERT_EQ(dishCell(porridges, s("Цена 1 п"), s("1")), s("16,385"));

    // Declined: nothing is deleted.
    dialogue.answers = {false};
    EXPECT_FALSE(products.deleteProduct(ProductGrid::Requisition, s("Молоко"), s("1"), 0));
    EXPECT_EQ(dialogue.questions.last(),
              s("Удалить продукт \rМолоко?\rПродукт будет удален из всех разделов и будет произведен перерасчет базы"));
    EXPECT_TRUE(hasRow(porridges.gram(), s("1")));

    dialogue.answers = {true};
    ASSERT_TRUE(products.deleteProduct(ProductGrid::Requisition, s("Молоко"), s("1"), 0));
    for (const QString &table : productTables())
        EXPECT_FALSE(hasRow(table, s("1"))) << table.toStdString();
    EXPECT_EQ(brokenTies(session.tables()), Strings());
    // Without Молоко (80 × 0,15) Каша овсяная costs 4 + 0,385.
    EXPECT_EQ(dishCell(porridges, s("Цена 1 п"), s("1")), s("4,385"));

    // From the unused list: no tail and no recalculation.
    session.tables().writeCell(TableName{porridges.dishes()}, ColumnName{s("Цена 1 п")}, s("1"), s("stale"));
    dialogue.answers = {true};
    ASSERT_TRUE(products.deleteProduct(ProductGrid::Unused, s("Крупа"), s("2"), 0));
    EXPECT_EQ(dialogue.questions.last(), s("Удалить продукт \rКрупа?\rПродукт будет удален из всех разделов"));
    EXPECT_EQ(dishCell(porridges, s("Цена 1 п"), s("1")), s("stale"));
}

TEST_F(ProductsTest, UnusedProductsCountEveryDishOfEveryKind)
{
    const QString salt = products.addProduct(s("Соль"));
    const QString raisins = products.addProduct(s("Изюм"));
    // Крупа is left only in Борщ (Обед), which is not chosen: still used.
    weight(porridges, s("1"), s("2"), s("0"));
    weight(porridges, s("2"), s("2"), s("0"));
    // Изюм in a dish of a kind of its own, not chosen, weight typed as text.
    ASSERT_TRUE(MenuStructure(session).addKindRows(s("Полдник")));
    ASSERT_TRUE(MenuStructure(session).addSectionRows(s("Полдник"), s("Выпечка")));
    ASSERT_TRUE(MenuStructure(session).addSectionRows(s("Полдник"), s("Пусто"))); // no dish: adds 0
    const Section pastry{s("Полдник"), s("Выпечка")};
    const QString bun = DishBase(session).addDish(pastry.kind, pastry.name, s("Булочка"));
    weight(pastry, bun, raisins, s("0,02"));
    // An unreadable weight counts as 0.
    weight(drinks, s("1"), salt, s("щепотка"));

    const QVector<ProductRef> unused = products.unusedProducts(s("1"), {s("Нет"), SortDirection::None});
    ASSERT_EQ(unused.size(), 1);
    EXPECT_EQ(unused.first().id, salt);
    EXPECT_EQ(unused.first().name, s("Соль"));

    // With every product used the search says so.
    weight(drinks, s("1"), salt, s("0,001"));
    EXPECT_TRUE(products.unusedProducts(s("1"), {s("Нет"), SortDirection::None}).isEmpty());
    EXPECT_EQ(dialogue.messages.last(), s("Неиспользуемых продуктов не найдено"));
}

} // namespace
