/*
 * Tests how dishes are added, renamed, deleted and reordered and how their card fields are stored,
 * each against the tiny base a fresh TestFolder makes. Every fixture test opens that base through
 * one Session, and DishBase, DishChoice, DishOrder and Products write through it. The tests then
 * read the dish and grammage tables back cell by cell. ScriptedDialogue records every message and
 * question and hands out the queued yes/no answers in order, so a test can both steer and check
 * the confirmations. Most tests finish with brokenTies, which must find no link between the tables
 * left dangling. The DishLists tests call static helpers and need no base.
 */
#include "core/dishes/DishBase.h"

#include "BaseTies.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/calc/Products.h"
#include "core/dishes/DishChoice.h"
#include "core/dishes/DishOrder.h"
#include "core/store/TableNames.h"

#include <gtest/gtest.h>

namespace {

// The tiny base has this kind and section; both table names below are built from the pair.
const QString kKind = QStringLiteral("Завтрак");
const QString kSection = QStringLiteral("Каши");

class DishBaseTest : public ::testing::Test
{
protected:
    // By the time this runs, the session and dishes members already exist, because members are
    // built before SetUp. Only openBase needs the files that makeTinyBase writes.
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
    }
    QString dishTable() const { return TableNames::dishTable(kKind, kSection); }
    QString gramTable() const { return TableNames::gramTable(kKind, kSection); }
    // Reads one cell of the dish table, chosen by column name and row id.
    QString cell(const QString &column, const QString &id)
    {
        return session.tables().readCell(TableName{dishTable()}, ColumnName{column}, id);
    }
    // Reads one weight from the grammage table: the column belongs to a dish and a part (the tests
    // use parts 1 and 2, written literally as names like "1_num_1"), and the row is the product
    // id.
    QString weight(const QString &dishId, int part, const QString &productId)
    {
        return session.tables().readCell(TableName{gramTable()}, ColumnName{TableNames::dishColumn(dishId, part)},
                                         productId);
    }

    // The declaration order matters: the session takes the folder's path and the dialogue, and the
    // dish base takes the session.
    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
    DishBase dishes{session};
};

TEST_F(DishBaseTest, NewDishStartsUnchosenWithZeroWeights)
{
    // The quotes in the name check that the stored text comes back unchanged.
    const QString id = dishes.addDish(kKind, kSection, QStringLiteral("Сырники \"домашние\""));
    ASSERT_FALSE(id.isEmpty());
    // This relies on a new dish being appended as the last row of the dish table.
    const QStringList row = session.tables().dishRows(TableName{dishTable()}).last();
    EXPECT_EQ(row, (QStringList{id, "0", QStringLiteral("Сырники \"домашние\""), "0", "0", " ", "0", " ", " ", "0", "0",
                                "0"}));
    // Each product in the requisition table must have a zero weight in both of the new dish's
    // columns.
    for (const QString &product :
         session.tables().columnValues(TableName{TableNames::kRequisitionTable}, ColumnName{QStringLiteral("id")})) {
        EXPECT_EQ(weight(id, 1, product), QStringLiteral("0"));
        EXPECT_EQ(weight(id, 2, product), QStringLiteral("0"));
    }
    EXPECT_EQ(brokenTies(session.tables()), QStringList());
}

// The tiny base already holds "Каша овсяная" as dish 1. The duplicate check ignores case and also
// refuses a rename of dish 1 to its own name in lower case. The unchanged row count shows that a
// refused name writes no row.
TEST_F(DishBaseTest, NamesAreCheckedBeforeAnythingIsWritten)
{
    const int before = session.tables().rowCount(TableName{dishTable()});
    EXPECT_TRUE(dishes.addDish(kKind, kSection, QString()).isEmpty());
    EXPECT_TRUE(dishes.addDish(kKind, kSection, QStringLiteral("КАША ОВСЯНАЯ")).isEmpty());
    EXPECT_FALSE(dishes.renameDish(kKind, kSection, QStringLiteral("1"), QStringLiteral("каша овсяная")));
    EXPECT_EQ(dialogue.messages,
              (QStringList{QStringLiteral("Название не может быть пустым"), QStringLiteral("Такое название уже есть"),
                           QStringLiteral("Такое название уже есть")}));
    EXPECT_EQ(session.tables().rowCount(TableName{dishTable()}), before);
    EXPECT_TRUE(dishes.renameDish(kKind, kSection, QStringLiteral("1"), QStringLiteral("Каша «Дружба»")));
    EXPECT_EQ(cell(QStringLiteral("Название"), QStringLiteral("1")), QStringLiteral("Каша «Дружба»"));
}

// The tiny base starts with some dishes, so the loop adds only enough to reach kMaxDishes. The
// next add is refused with a message, and the count stays at the limit.
TEST_F(DishBaseTest, SectionHoldsAtMost120Dishes)
{
    const int present = session.tables().rowCount(TableName{dishTable()});
    for (int i = present; i < DishBase::kMaxDishes; ++i)
        ASSERT_FALSE(dishes.addDish(kKind, kSection, QStringLiteral("Блюдо %1").arg(i)).isEmpty());
    EXPECT_TRUE(dishes.addDish(kKind, kSection, QStringLiteral("Лишнее")).isEmpty());
    EXPECT_EQ(dialogue.messages.last(), QStringLiteral("Количество блюд не может быть больше 120"));
    EXPECT_EQ(session.tables().rowCount(TableName{dishTable()}), DishBase::kMaxDishes);
}

TEST_F(DishBaseTest, DeleteAsksAndDropsTheGrammageColumns)
{
    // The answers are used in order: the first question is declined and nothing is deleted, and
    // the second is accepted.
    dialogue.answers = {false, true};
    EXPECT_FALSE(dishes.deleteDish(kKind, kSection, QStringLiteral("1"), QStringLiteral("Каша овсяная")));
    EXPECT_EQ(session.tables().rowCount(TableName{dishTable()}), 2);
    EXPECT_TRUE(dishes.deleteDish(kKind, kSection, QStringLiteral("1"), QStringLiteral("Каша овсяная")));
    // The question puts a carriage return between its text and the dish name.
    EXPECT_EQ(dialogue.questions.first(), QStringLiteral("Удалить блюдо \rКаша овсяная?"));
    EXPECT_EQ(session.tables().rowCount(TableName{dishTable()}), 1);
    EXPECT_FALSE(session.tables().columns(TableName{gramTable()}).contains(QStringLiteral("1_num_1")));
    EXPECT_FALSE(session.tables().columns(TableName{gramTable()}).contains(QStringLiteral("1_num_2")));
    EXPECT_EQ(brokenTies(session.tables()), QStringList());
}

// For product 1, the total is 0,2 × 10 portions + 0,1 × 5 portions = 2,5. Once dish 1 is deleted,
// only 0,1 × 5 = 0,5 is left. Portions are stored both before and after the part-1 weights are
// written.
TEST_F(DishBaseTest, DeletingAChosenDishTakesItsWeightsOutOfTheTotals)
{
    dishes.storePortions(kKind, kSection, QStringLiteral("1"), QStringLiteral("10"));
    dishes.storePortions(kKind, kSection, QStringLiteral("2"), QStringLiteral("5"));
    const QString gram = gramTable();
    session.tables().writeCell(TableName{gram}, ColumnName{QStringLiteral("1_num_1")}, QStringLiteral("1"),
                               QStringLiteral("0,2"));
    session.tables().writeCell(TableName{gram}, ColumnName{QStringLiteral("2_num_1")}, QStringLiteral("1"),
                               QStringLiteral("0,1"));
    dishes.storePortions(kKind, kSection, QStringLiteral("1"), QStringLiteral("10"));
    dishes.storePortions(kKind, kSection, QStringLiteral("2"), QStringLiteral("5"));
    DishChoice choice(session);
    choice.setChosen(kKind, kSection, QStringLiteral("1"), true);
    choice.setChosen(kKind, kSection, QStringLiteral("2"), true);
    const auto quantity = [&] {
        return session.tables().readCell(TableName{gram}, ColumnName{QStringLiteral("Кол-во продуктов")},
                                         QStringLiteral("1"));
    };
    EXPECT_EQ(quantity(), QStringLiteral("2,5"));

    dialogue.answers = {true};
    ASSERT_TRUE(dishes.deleteDish(kKind, kSection, QStringLiteral("1"), QStringLiteral("Каша овсяная")));
    EXPECT_EQ(quantity(), QStringLiteral("0,5"));
}

// Adding a product after dishes come and go must still reach every dish column that exists at that
// moment. None may be left out or point to a deleted dish.
TEST_F(DishBaseTest, ProductsAddedAfterDishesComeAndGoFillEveryDishColumn)
{
    // Each step changes the grammage table's columns after the product
    // commands have read them once.
    Products products(session);
    ASSERT_FALSE(products.addProduct(QStringLiteral("Масло")).isEmpty());
    const QString added = dishes.addDish(kKind, kSection, QStringLiteral("Омлет"));
    const QString egg = products.addProduct(QStringLiteral("Яйцо"));
    ASSERT_FALSE(egg.isEmpty());
    EXPECT_EQ(weight(added, 1, egg), QStringLiteral("0"));
    EXPECT_EQ(weight(added, 2, egg), QStringLiteral("0"));
    dialogue.answers = {true};
    ASSERT_TRUE(dishes.deleteDish(kKind, kSection, added, QStringLiteral("Омлет")));
    EXPECT_FALSE(session.tables().columns(TableName{gramTable()}).contains(TableNames::dishColumn(added, 1)));
    EXPECT_FALSE(products.addProduct(QStringLiteral("Соль")).isEmpty());
    EXPECT_EQ(brokenTies(session.tables()), QStringList());
}

// Each case stores a value typed into dish 2 and checks both the returned text and the cell.
// Numbers take a decimal comma, and a trailing zero is dropped ("6.80" becomes "6,8"). Text that
// is not a number becomes "0", and portions round 12,5 up to 13. Spaces used to group thousands
// are removed. An empty yield or section label is stored as a single space, and a yield such as
// "200/5" stays as text.
TEST_F(DishBaseTest, CardFieldsAreStoredAsTheirKindOfValue)
{
    const struct
    {
        CardField field;
        const char *typed;
        const char *stored;
    } cases[] = {
        {CardField::Calories, "226.4", "226,4"},
        {CardField::Calories, "много", "0"},
        {CardField::Portions, "120", "120"},
        {CardField::Portions, "12,5", "13"},
        {CardField::Portions, "", "0"},
        {CardField::Portions, "1 200", "1200"},
        {CardField::Calories, "1 250,5", "1250,5"},
        {CardField::Yield, "200/5", "200/5"},
        {CardField::Yield, "", " "},
        {CardField::SectionLabel, "", " "},
        {CardField::RecipeNumber, "173", "173"},
        {CardField::Proteins, "6.80", "6,8"},
        {CardField::Fats, "8,1", "8,1"},
        {CardField::Carbohydrates, "x", "0"},
    };
    for (const auto &c : cases) {
        const QString stored =
            dishes.storeCardField(kKind, kSection, QStringLiteral("2"), c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(cell(DishBase::columnOf(c.field), QStringLiteral("2")), QString::fromUtf8(c.stored)) << c.typed;
    }
}

// The order follows UTF-16 code units. Latin comes before Cyrillic, and Ё (U+0401) comes before А
// (U+0410). Capitals come before small letters, and ё (U+0451) comes after я (U+044F).
TEST(DishLists, AlphabeticalOrderIsByCharacterCodes)
{
    const QStringList sorted = DishBase::alphabetical(
        {QStringLiteral("борщ"), QStringLiteral("Борщ"), QStringLiteral("Азу"), QStringLiteral("Ёжики"),
         QStringLiteral("ёрш"), QStringLiteral("яблоко"), QStringLiteral("Zebra")});
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("Zebra"), QStringLiteral("Ёжики"), QStringLiteral("Азу"),
                                   QStringLiteral("Борщ"), QStringLiteral("борщ"), QStringLiteral("яблоко"),
                                   QStringLiteral("ёрш")}));
}

// The match is a case-folded substring search, and an empty query matches nothing.
TEST(DishLists, SearchFoldsCyrillicCase)
{
    EXPECT_TRUE(DishBase::matchesSearch(QStringLiteral("СУП гороховый"), QStringLiteral("суп")));
    EXPECT_TRUE(DishBase::matchesSearch(QStringLiteral("Борщ с Капустой"), QStringLiteral("капуст")));
    EXPECT_FALSE(DishBase::matchesSearch(QStringLiteral("Борщ"), QStringLiteral("суп")));
    EXPECT_FALSE(DishBase::matchesSearch(QStringLiteral("Борщ"), QString()));
}

// Truncation toward zero sends -4,6 to row 0 rather than -1. Between them, 22,4 mapping to 0 and
// 22,6 mapping to 1 pin the row boundary.
TEST(DishLists, MouseYMapsToRowsTruncatingTowardZero)
{
    EXPECT_EQ(DishOrder::rowAt(-4.6), 0);
    EXPECT_EQ(DishOrder::rowAt(0), 0);
    EXPECT_EQ(DishOrder::rowAt(22.4), 0);
    EXPECT_EQ(DishOrder::rowAt(22.6), 1);
    EXPECT_EQ(DishOrder::rowAt(46), 2);
}

// Dish 1 and the third dish trade every dish-table value but the id. They also trade their
// grammage columns. Row 2 between them must stay untouched.
TEST_F(DishBaseTest, ExchangeSwapsEverythingButTheIds)
{
    const QString third = dishes.addDish(kKind, kSection, QStringLiteral("Каша пшённая"));
    TableAccess &t = session.tables();
    t.writeCell(TableName{dishTable()}, ColumnName{QStringLiteral("Выбор")}, QStringLiteral("1"), QStringLiteral("1"));
    t.writeCell(TableName{dishTable()}, ColumnName{QStringLiteral("Цена 1 п")}, QStringLiteral("1"),
                QStringLiteral("12,5"));
    t.writeCell(TableName{dishTable()}, ColumnName{QStringLiteral("Выход")}, QStringLiteral("1"),
                QStringLiteral("200/5"));
    t.writeCell(TableName{gramTable()}, ColumnName{QStringLiteral("1_num_1")}, QStringLiteral("2"),
                QStringLiteral("0,03"));
    t.writeCell(TableName{gramTable()}, ColumnName{QStringLiteral("1_num_2")}, QStringLiteral("2"),
                QStringLiteral("3,6"));
    t.writeCell(TableName{gramTable()}, ColumnName{third + QStringLiteral("_num_1")}, QStringLiteral("1"),
                QStringLiteral("0,05"));
    // These snapshots are taken after the writes above, so the swapped values are not all
    // defaults.
    const QStringList firstBefore = t.dishRows(TableName{dishTable()}).at(0);
    const QStringList secondBefore = t.dishRows(TableName{dishTable()}).at(1);
    const QStringList thirdBefore = t.dishRows(TableName{dishTable()}).at(2);

    DishOrder(session).exchange(kKind, kSection, QStringLiteral("1"), third);

    const QVector<QStringList> after = t.dishRows(TableName{dishTable()});
    EXPECT_EQ(after.at(0).mid(1), thirdBefore.mid(1));
    EXPECT_EQ(after.at(2).mid(1), firstBefore.mid(1));
    EXPECT_EQ(after.at(0).first(), QStringLiteral("1"));
    EXPECT_EQ(after.at(2).first(), third);
    EXPECT_EQ(after.at(1), secondBefore);
    EXPECT_EQ(weight(third, 1, QStringLiteral("2")), QStringLiteral("0,03"));
    EXPECT_EQ(weight(third, 2, QStringLiteral("2")), QStringLiteral("3,6"));
    EXPECT_EQ(weight(QStringLiteral("1"), 1, QStringLiteral("1")), QStringLiteral("0,05"));
    // The third dish had no weight for product 2, so after the swap dish 1 has 0 there.
    EXPECT_EQ(weight(QStringLiteral("1"), 1, QStringLiteral("2")), QStringLiteral("0"));
}

} // namespace
