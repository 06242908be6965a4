/*
 * Tests how typed cells of the requisition and grammage tables are stored through CellEditing, and
 * how each edit spreads to derived prices, dish prices and section totals. The fixture builds the
 * tiny base and opens the general base in a Session. It selects breakfast and types its starting
 * prices, markup and weights through the same editing calls the tests use. Helpers read cells back
 * through session.tables() by TableNames-built table and column names, so each test checks both
 * the returned CellEditResult and what actually landed in the tables. Later tests add DishBase
 * portions and DishChoice selection to see the totals follow.
 */
#include "core/calc/CellEditing.h"

#include "TestFolder.h"
#include "core/Session.h"
#include "core/dishes/DishBase.h"
#include "core/dishes/DishChoice.h"
#include "core/store/TableNames.h"

#include <gtest/gtest.h>

namespace {

const QString kKind = QStringLiteral("Завтрак");
const QString kSection = QStringLiteral("Каши");
// Product ids are row ids shared by the requisition and grammage tables; kPorridge is also "1",
// but it is a row id in the section's dish table, so the two never meet in one table.
const QString kMilk = QStringLiteral("1");
const QString kGroats = QStringLiteral("2");
const QString kPorridge = QStringLiteral("1");

// Завтрак (id 1): Каши with Каша овсяная (1) and Каша манная (2); products
// Молоко (1), Крупа (2), Сахар (3), Чай (4). Milk costs 80 with 25 % markup,
// groats 50 without; the porridge takes 0,2 milk and 0,05 groats a portion.
class CellEditingTest : public ::testing::Test
{
protected:
    // The order matters: the base must exist before it is opened, and a kind must be selected
    // before its id can name the per-kind requisition columns the price and markup edits write to.
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
        session.selectKind(kKind);
        // Read only after selectKind, since enterRequisition and requisition() build their column
        // names from it.
        kindId = session.state().kindId;
        // Milk ends at 80 × 1,25 = 100 with markup, groats at 50, and the porridge at 0,2 and 0,05
        // a portion, so its dish price starts at 22,5.
        enterPrice(kMilk, QStringLiteral("80"));
        enterMarkup(kMilk, QStringLiteral("25"));
        enterPrice(kGroats, QStringLiteral("50"));
        // One weight is typed with a point and one with a comma, so both forms pass through the
        // same path in every test.
        enterWeight(kMilk, QStringLiteral("0.2"));
        enterWeight(kGroats, QStringLiteral("0,05"));
    }
    CellEditResult enterRequisition(const QString &product, const QString &prefix, const QString &typed)
    {
        // The name and number columns are used as given; any other prefix becomes this kind's own
        // column through TableNames::kindColumn.
        const QString column = prefix.startsWith(QStringLiteral("Мат")) || prefix == QStringLiteral("№")
                                   ? prefix
                                   : TableNames::kindColumn(prefix, kindId);
        // The cell's current text is passed as the old value, which is how storeRequisitionCell
        // tells an unchanged entry (stored false) from a real change.
        const QString old =
            session.tables().readCell(TableName{TableNames::kRequisitionTable}, ColumnName{column}, product);
        return editing.storeRequisitionCell(kKind, kindId, product, column, old, typed);
    }
    CellEditResult enterPrice(const QString &p, const QString &t)
    {
        return enterRequisition(p, QStringLiteral("Цена"), t);
    }
    CellEditResult enterMarkup(const QString &p, const QString &t)
    {
        return enterRequisition(p, QStringLiteral("Наценка"), t);
    }
    CellEditResult enterWeight(const QString &product, const QString &typed)
    {
        // Weights go into column "1_num_1" of the section's grammage table, on the porridge and
        // the given product; the old text is read from that same cell first.
        return editing.storeGramWeight(kKind, kSection, kPorridge, product, gram(QStringLiteral("1_num_1"), product),
                                       typed);
    }
    QString gram(const QString &column, const QString &product)
    {
        return session.tables().readCell(TableName{TableNames::gramTable(kKind, kSection)}, ColumnName{column},
                                         product);
    }
    QString dish(const QString &column, const QString &id = kPorridge)
    {
        return session.tables().readCell(TableName{TableNames::dishTable(kKind, kSection)}, ColumnName{column}, id);
    }
    // An empty kind falls back to the fixture's breakfast id; other kinds are passed by id, as the
    // card-number test does for lunch.
    QString requisition(const QString &prefix, const QString &product, const QString &kind = {})
    {
        return session.tables().readCell(TableName{TableNames::kRequisitionTable},
                                         ColumnName{TableNames::kindColumn(prefix, kind.isEmpty() ? kindId : kind)},
                                         product);
    }

    // Members are built in declaration order: the session needs the folder's path and the
    // dialogue, and the editing object needs the session, so this order cannot change.
    TestFolder folder;
    // Collects the messages shown to the user, so tests can inspect the last one after a refusal.
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
    CellEditing editing{session};
    QString kindId;
};

TEST_F(CellEditingTest, PriceAndMarkupReachTheSectionsAndTheDishPrice)
{
    EXPECT_EQ(requisition(QStringLiteral("Цена"), kMilk), QStringLiteral("80"));
    // 80 with 25 % markup is 100; groats have no markup and keep their 50.
    EXPECT_EQ(gram(QStringLiteral("Цена с наценкой"), kMilk), QStringLiteral("100"));
    EXPECT_EQ(gram(QStringLiteral("Цена с наценкой"), kGroats), QStringLiteral("50"));
    EXPECT_EQ(gram(QStringLiteral("1_num_1"), kMilk), QStringLiteral("0,2"));
    EXPECT_EQ(dish(QStringLiteral("Цена 1 п")), QStringLiteral("22,5")); // 100 × 0,2 + 50 × 0,05
    // Typed with a point, stored with a comma, shown with the money precision.
    const CellEditResult price = enterPrice(kMilk, QStringLiteral("12.5"));
    EXPECT_TRUE(price.stored);
    // Shown with two decimals for money, while the stored text drops the trailing zero.
    EXPECT_EQ(price.display, QStringLiteral("12,50"));
    EXPECT_EQ(requisition(QStringLiteral("Цена"), kMilk), QStringLiteral("12,5"));
    EXPECT_EQ(price.value, QStringLiteral("12,5"));
    EXPECT_EQ(price.requisitionSum, QStringLiteral("0")); // nothing requested yet
    EXPECT_EQ(price.requisitionTotal, QStringLiteral("0,00"));
    const CellEditResult markup = enterMarkup(kMilk, QStringLiteral("12.5"));
    // The markup is shown rounded to a whole number, 12,5 becoming 13, while the table keeps 12,5.
    EXPECT_EQ(markup.display, QStringLiteral("13"));
    EXPECT_EQ(requisition(QStringLiteral("Наценка"), kMilk), QStringLiteral("12,5"));
}

TEST_F(CellEditingTest, UnchangedValuesStoreNothingAndMistypedNumbersAreRefused)
{
    // The same text as the stored 80 counts as no change, and stored stays false.
    EXPECT_FALSE(enterPrice(kMilk, QStringLiteral("80")).stored);
    // Over a good value a mistyped number is refused with a message, never read as 0.
    for (const char *typed : {"дорого", "12,5р", "1.234,5"}) {
        const CellEditResult junk = enterPrice(kMilk, QString::fromUtf8(typed));
        EXPECT_FALSE(junk.stored) << typed;
        EXPECT_TRUE(dialogue.messages.last().contains(QStringLiteral("не число"))) << typed;
    }
    // After every refusal the price and the marked-up price are still the ones from SetUp.
    EXPECT_EQ(requisition(QStringLiteral("Цена"), kMilk), QStringLiteral("80"));
    EXPECT_EQ(gram(QStringLiteral("Цена с наценкой"), kMilk), QStringLiteral("100"));
    EXPECT_FALSE(enterWeight(kMilk, QStringLiteral("x")).stored);
    EXPECT_EQ(gram(QStringLiteral("1_num_1"), kMilk), QStringLiteral("0,2"));
    // Thousands parted by a space are read whole; an emptied cell is 0.
    const CellEditResult grouped = enterPrice(kMilk, QStringLiteral("1 250,50"));
    EXPECT_TRUE(grouped.stored);
    // The space-separated thousands are joined: "1 250,50" is shown as 1250,50 and stored as
    // 1250,5.
    EXPECT_EQ(grouped.display, QStringLiteral("1250,50"));
    EXPECT_EQ(requisition(QStringLiteral("Цена"), kMilk), QStringLiteral("1250,5"));
    // An emptied weight is accepted and written as 0, unlike text that is not a number.
    EXPECT_TRUE(enterWeight(kMilk, QString()).stored);
    EXPECT_EQ(gram(QStringLiteral("1_num_1"), kMilk), QStringLiteral("0"));
}

TEST_F(CellEditingTest, EmptyNameIsRefusedAndNameReachesEveryGrammageTable)
{
    // An empty product name is refused, and the message text is checked as it stands, carriage
    // return included.
    EXPECT_FALSE(enterRequisition(kMilk, QStringLiteral("Материальные ценности"), QString()).stored);
    EXPECT_TRUE(dialogue.messages.last().startsWith(QStringLiteral("Нименование не может быть пустым.\r")));
    EXPECT_TRUE(
        enterRequisition(kMilk, QStringLiteral("Материальные ценности"), QStringLiteral("Молоко 3,2% \"Ферма\""))
            .stored);
    // The name typed in the requisition reaches the grammage template, this section's table and a
    // lunch section's table alike.
    for (const QString &table : {TableNames::kGramTemplateTable, TableNames::gramTable(kKind, kSection),
                                 TableNames::gramTable(QStringLiteral("Обед"), QStringLiteral("Супы"))})
        EXPECT_EQ(session.tables().readCell(TableName{table}, ColumnName{QStringLiteral("Продукт")}, kMilk),
                  QStringLiteral("Молоко 3,2% \"Ферма\""));
}

TEST_F(CellEditingTest, StockCardNumberAppliesToEveryKind)
{
    const CellEditResult r = enterRequisition(kMilk, QStringLiteral("НомерКарт"), QStringLiteral("17"));
    EXPECT_EQ(r.display, QStringLiteral("17"));
    // Lunch's id is looked up by its name in the kinds table, to read lunch's own card-number
    // column.
    const QString lunch = session.tables().findId(TableName{TableNames::kKindsTable},
                                                  ColumnName{QStringLiteral("Вид меню")}, QStringLiteral("Обед"));
    EXPECT_EQ(requisition(QStringLiteral("НомерКарт"), kMilk), QStringLiteral("17"));
    // A card number typed under breakfast also appears in lunch's column for the same product.
    EXPECT_EQ(requisition(QStringLiteral("НомерКарт"), kMilk, lunch), QStringLiteral("17"));
    EXPECT_EQ(requisition(QStringLiteral("НомерКарт"), kGroats, lunch), QString()); // untouched
}

TEST_F(CellEditingTest, PortionsAndChoiceDriveTheSectionTotals)
{
    DishBase dishes(session);
    const DishBase::PortionsResult portions = dishes.storePortions(kKind, kSection, kPorridge, QStringLiteral("10"));
    EXPECT_FALSE(portions.chosen);
    // Column "1_num_2" holds the weight for all portions: 0,2 × 10 = 2.
    EXPECT_EQ(gram(QStringLiteral("1_num_2"), kMilk), QStringLiteral("2"));
    // Until the dish is chosen its products count for nothing in the section totals.
    EXPECT_EQ(gram(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("0")); // not chosen yet

    DishChoice choice(session);
    const ChoiceResult chosen = choice.setChosen(kKind, kSection, kPorridge, true);
    EXPECT_EQ(dish(QStringLiteral("Выбор")), QStringLiteral("1"));
    // With one chosen dish the day's cost is that dish's price, 22,50.
    EXPECT_EQ(chosen.dayCost, QStringLiteral("22,50"));
    EXPECT_EQ(gram(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("2"));
    // Sum is the quantity times the marked-up price: 2 × 100 = 200.
    EXPECT_EQ(gram(QStringLiteral("Сумма"), kMilk), QStringLiteral("200"));

    // A chosen dish's weight moves the totals and the day's cost at once.
    const CellEditResult w = enterWeight(kMilk, QStringLiteral("0,3"));
    EXPECT_TRUE(w.dishChosen);
    EXPECT_EQ(w.value, QStringLiteral("0,3"));
    EXPECT_EQ(w.weightAll, QStringLiteral("3"));
    EXPECT_EQ(w.dishPrice, QStringLiteral("32,5"));
    EXPECT_EQ(w.quantity, QStringLiteral("3"));
    EXPECT_EQ(w.sum, QStringLiteral("300"));
    EXPECT_EQ(w.dayCost, QStringLiteral("32,50"));
    EXPECT_EQ(gram(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("3"));

    // Choosing every dish also marks dish 2, and the day's cost stays 32,50.
    EXPECT_EQ(choice.chooseAllDishes(kKind, kSection, QStringLiteral("1")).dayCost, QStringLiteral("32,50"));
    EXPECT_EQ(dish(QStringLiteral("Выбор"), QStringLiteral("2")), QStringLiteral("1"));
    // Unchoosing every dish brings the cost to 0,00 and the milk quantity back to 0.
    EXPECT_EQ(choice.chooseAllDishes(kKind, kSection, QStringLiteral("0")).dayCost, QStringLiteral("0,00"));
    EXPECT_EQ(gram(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("0"));
}

TEST_F(CellEditingTest, CancellingTheKindChoiceClearsTheRequisition)
{
    DishBase(session).storePortions(kKind, kSection, kPorridge, QStringLiteral("10"));
    DishChoice choice(session);
    choice.setChosen(kKind, kSection, kPorridge, true);
    // A drink in another section is chosen too, so the cancel must reach more than one section.
    choice.setChosen(kKind, QStringLiteral("Напитки"), QStringLiteral("3"), true);
    choice.cancelKindChoice(kKind);
    // Every dish row of every section of the kind has its second field reset to "0".
    for (const QString &section : session.sections(kKind))
        for (const QStringList &row : session.tables().dishRows(TableName{TableNames::dishTable(kKind, section)}))
            EXPECT_EQ(row.at(1), QStringLiteral("0"));
    EXPECT_EQ(gram(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("0"));
    // The requested amount in the requisition is cleared along with the choices.
    EXPECT_EQ(requisition(QStringLiteral("Затребовано"), kMilk), QStringLiteral("0"));
}

TEST(CellEditingRules, OnlyInputColumnsAreEditable)
{
    // The number, name, unit and per-kind price, card number and markup columns can be typed into.
    for (const char *c :
         {"№", "Материальные ценности", "Единицы измерения", "Цена_num_3", "НомерКарт_num_3", "Наценка_num_12"})
        EXPECT_TRUE(CellEditing::isEditableRequisitionColumn(QString::fromUtf8(c))) << c;
    // The id and the requested, issued and sum columns cannot be typed into.
    for (const char *c : {"id", "Затребовано_num_3", "Отпущено_num_3", "Сумма_num_3"})
        EXPECT_FALSE(CellEditing::isEditableRequisitionColumn(QString::fromUtf8(c))) << c;
    // Among grammage columns 0 to 6, only column 3 is editable.
    EXPECT_TRUE(CellEditing::isEditableGramColumn(3));
    for (int c : {0, 1, 2, 4, 5, 6})
        EXPECT_FALSE(CellEditing::isEditableGramColumn(c));
}

} // namespace
