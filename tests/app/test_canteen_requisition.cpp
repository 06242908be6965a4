// The requisition at work, driven as the staff use it: prices, markups,
// stock-card numbers and names typed in the in-grid editor, products added
// and deleted, the unused products, and each bulk command of the menus.

#include "BaseTies.h"
#include "CanteenDriver.h"
#include "TestFolder.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GramModel.h"
#include "app/grids/RequisitionModel.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/pages/canteen/TopBar.h"
#include "app/panels/NameDialogPanel.h"
#include "app/panels/UnusedProductsPanel.h"
#include "app/panels/WaitPanel.h"
#include "app/widgets/TabBar.h"
#include "core/calc/Products.h"
#include "core/dishes/DishChoice.h"
#include "core/menu/MenuStructure.h"
#include "core/settings/BaseSettings.h"
#include "core/store/NumberText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace WindowDriver;
using namespace CanteenDriver;

namespace {
// Product ids of Сахар and Чай in the tiny base, beside kMilk from CanteenDriver. The
// unused-products slot shows that no dish uses either of them.
const QString kSugar = QStringLiteral("3");
const QString kTea = QStringLiteral("4");
} // namespace

// Every slot gets a fresh tiny base from init. open() ticks Каша овсяная before the window
// appears, so the requisition starts with quantities already requested.
class CanteenRequisitionTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void priceTypedWithAPointShowsTheRequisitionSum();
    void onlyInputCellsTakeTypingAndEachGoesWhereItBelongs();
    void movingTheEditorScrollsItIntoSight();
    void productAddedAndDeletedFromTheRequisition();
    void unusedProductsDeletedFromTheirList();
    void bulkCommandsRunOnce();
    void wholeQuantityOfTheGrammageMenu();
    void recalculatingAnEmptyBaseIsRefused();
    void aFailingCommandLeavesTheWindowUsable();

private:
    // Opens the window with Каша овсяная chosen: 2 of milk and 0,5 of groats requested.
    void open();
    // Reads a requisition cell from the column for the session's current kind. The column name is
    // built from the prefix and that kind's id.
    QString requisitionCell(const QString &prefix, const QString &product)
    {
        return cell(session(), TableNames::kRequisitionTable, TableNames::kindColumn(prefix, session().state().kindId),
                    product);
    }
    QString gramCell(const QString &column, const QString &product)
    {
        return cell(session(), TableNames::gramTable(kKind, kPorridges), column, product);
    }
    Session &session() { return m_window->session(); }
    RequisitionArea *area() const { return m_window->canteenPage()->requisition; }
    RequisitionModel *rows() const { return m_window->canteenPage()->requisitionModel; }
    QLineEdit *editor() const { return area()->cellEdit; }
    // Opens the in-grid editor on a cell, clears it with select-all and Backspace, types the text
    // and commits with Return, which also moves the editor one row down. A failing QVERIFY here
    // returns only from enter, but the slot is still marked failed.
    void enter(int row, int column, const QString &typed)
    {
        doubleClickCell(area()->requisitionGrid, row, column);
        QVERIFY(editor()->isVisible());
        editor()->selectAll();
        QTest::keyClick(editor(), Qt::Key_Backspace);
        typeText(editor(), typed);
        QTest::keyClick(editor(), Qt::Key_Return);
    }

    // Both are owned here: created in init and open, deleted in cleanup.
    TestFolder *m_folder = nullptr;
    MainWindow *m_window = nullptr;
};

void CanteenRequisitionTest::init()
{
    m_folder = new TestFolder;
    m_folder->makeTinyBase();
    writeFigures(m_folder->path());
}

void CanteenRequisitionTest::cleanup()
{
    // The window goes first because it works on the folder's base. Deleting null is harmless for
    // slots that never opened one.
    delete m_window;
    m_window = nullptr;
    delete m_folder;
    m_folder = nullptr;
}

void CanteenRequisitionTest::open()
{
    {
        SilentDialogue quiet;
        Session s(m_folder->path(), quiet);
        s.openBase(QString());
        DishChoice(s).setChosen(kKind, kPorridges, kOats, true);
    }
    m_window = new MainWindow(m_folder->path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void CanteenRequisitionTest::priceTypedWithAPointShowsTheRequisitionSum()
{
    open();
    // Milk requested is 2, from ten portions of 0,2.
    const int milk = rows()->rowOf(kMilk);
    QCOMPARE(rows()->rawText(milk, RequisitionModel::Requested), QStringLiteral("2"));
    // 12.5 typed with a point is stored as 12,5 and shown with two decimals as 12,50.
    enter(milk, RequisitionModel::Price, QStringLiteral("12.5"));
    QCOMPARE(requisitionCell(QStringLiteral("Цена"), kMilk), QStringLiteral("12,5"));
    QCOMPARE(rows()->displayText(milk, RequisitionModel::Price), QStringLiteral("12,50"));
    // The sum is 2 × 12,5 = 25, shown as 25,00. The grammage table's price with markup that
    // follows is 12,5 × 1,25 = 15,625.
    QCOMPARE(requisitionCell(QStringLiteral("Сумма"), kMilk), QStringLiteral("25"));
    QCOMPARE(rows()->displayText(milk, RequisitionModel::Sum), QStringLiteral("25,00"));
    QCOMPARE(area()->totalLabel->text(), QStringLiteral("50,00")); // 2 × 12,5 + 0,5 × 50
    // The sections of the kind take the new price with its markup.
    QCOMPARE(gramCell(QStringLiteral("Цена с наценкой"), kMilk), QStringLiteral("15,625"));

    // Enter moved the editor down; Up brings it back without storing anything new.
    QVERIFY(editor()->isVisible());
    // The editor moved to the next row's price. Up brings it back to milk showing 12,50, and after
    // Escape the stored value is still 12,5.
    QCOMPARE(editor()->text(), rows()->displayText(milk + 1, RequisitionModel::Price));
    QTest::keyClick(editor(), Qt::Key_Up);
    QVERIFY(editor()->isVisible());
    QCOMPARE(editor()->text(), QStringLiteral("12,50"));
    QTest::keyClick(editor(), Qt::Key_Escape);
    QVERIFY(!editor()->isVisible());
    QCOMPARE(requisitionCell(QStringLiteral("Цена"), kMilk), QStringLiteral("12,5"));

    // Down on the last row and Up on the first close the editor.
    enter(rows()->rowCount() - 1, RequisitionModel::Unit, QStringLiteral("кг"));
    QVERIFY(!editor()->isVisible());
    doubleClickCell(area()->requisitionGrid, 0, RequisitionModel::Unit);
    QTest::keyClick(editor(), Qt::Key_Up);
    QVERIFY(!editor()->isVisible());
}

void CanteenRequisitionTest::onlyInputCellsTakeTypingAndEachGoesWhereItBelongs()
{
    open();
    const int milk = rows()->rowOf(kMilk);
    // Requested, Issued and Sum take no typing: double-clicking them opens no editor.
    for (int column : {int(RequisitionModel::Requested), int(RequisitionModel::Issued), int(RequisitionModel::Sum)}) {
        doubleClickCell(area()->requisitionGrid, milk, column);
        QVERIFY2(!editor()->isVisible(), qPrintable(QString::number(column)));
    }

    // Down stores what was typed before it moves, as Enter does.
    doubleClickCell(area()->requisitionGrid, milk, RequisitionModel::Unit);
    typeText(editor(), QStringLiteral("л"));
    QTest::keyClick(editor(), Qt::Key_Down);
    QCOMPARE(cell(session(), TableNames::kRequisitionTable, QStringLiteral("Единицы измерения"), kMilk),
             QStringLiteral("л"));
    QCOMPARE(area()->requisitionGrid->currentIndex().row(), milk + 1);
    QTest::keyClick(editor(), Qt::Key_Escape);

    // A stock-card number is the product's in every kind.
    enter(milk, RequisitionModel::CardNumber, QStringLiteral("17"));
    QCOMPARE(requisitionCell(QStringLiteral("НомерКарт"), kMilk), QStringLiteral("17"));
    const QString lunch = session().tables().findId(TableName{TableNames::kKindsTable},
                                                    ColumnName{QStringLiteral("Вид меню")}, QStringLiteral("Обед"));
    QCOMPARE(cell(session(), TableNames::kRequisitionTable, TableNames::kindColumn(QStringLiteral("НомерКарт"), lunch),
                  kMilk),
             QStringLiteral("17"));

    // A markup with a point is stored with a comma and shown whole.
    enter(milk, RequisitionModel::Markup, QStringLiteral("12.5"));
    QCOMPARE(requisitionCell(QStringLiteral("Наценка"), kMilk), QStringLiteral("12,5"));
    QCOMPARE(rows()->displayText(milk, RequisitionModel::Markup), QStringLiteral("13"));
    QCOMPARE(gramCell(QStringLiteral("Цена с наценкой"), kMilk), QStringLiteral("90"));

    // An empty name is refused; a new one reaches every grammage table.
    enter(milk, RequisitionModel::Name, QString());
    QVERIFY(m_window->panels().message->text().startsWith(QStringLiteral("Нименование не может быть пустым.\n")));
    acknowledgeMessage(*m_window);
    QCOMPARE(cell(session(), TableNames::kRequisitionTable, QStringLiteral("Материальные ценности"), kMilk),
             QStringLiteral("Молоко"));
    enter(milk, RequisitionModel::Name, QStringLiteral("Молоко 3,2%"));
    QCOMPARE(rows()->rawText(milk, RequisitionModel::Name), QStringLiteral("Молоко 3,2%"));
    QCOMPARE(cell(session(), TableNames::gramTable(QStringLiteral("Обед"), QStringLiteral("Супы")),
                  QStringLiteral("Продукт"), kMilk),
             QStringLiteral("Молоко 3,2%"));
}

void CanteenRequisitionTest::movingTheEditorScrollsItIntoSight()
{
    {
        SilentDialogue quiet;
        Session s(m_folder->path(), quiet);
        s.openBase(QString());
        // Forty extra products make the grid taller than its viewport, so moving the editor has to
        // scroll.
        for (int i = 1; i <= 40; ++i)
            Products(s).addProduct(QStringLiteral("Продукт %1").arg(i));
    }
    open();
    GridView *grid = area()->requisitionGrid;
    const int count = rows()->rowCount();
    doubleClickCell(grid, 0, RequisitionModel::Markup);
    // The editor counts as in sight when its whole rectangle lies inside the viewport.
    const auto inSight = [&] { return grid->viewport()->rect().contains(editor()->geometry()); };
    // Down through every row and then Up back to row 0. At each step the editor stays visible and
    // in sight, and the scroll bar leaves 0 and returns to it.
    for (int r = 1; r < count; ++r) {
        QTest::keyClick(editor(), Qt::Key_Down);
        QVERIFY2(editor()->isVisible() && inSight(), qPrintable(QString::number(r)));
    }
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    QCOMPARE(grid->currentIndex().row(), count - 1);
    for (int r = count - 2; r >= 0; --r) {
        QTest::keyClick(editor(), Qt::Key_Up);
        QVERIFY2(editor()->isVisible() && inSight(), qPrintable(QString::number(r)));
    }
    QCOMPARE(grid->verticalScrollBar()->value(), 0);
    // Scrolling by hand takes the editor away.
    grid->verticalScrollBar()->setValue(3);
    QVERIFY(!editor()->isVisible());
}

void CanteenRequisitionTest::productAddedAndDeletedFromTheRequisition()
{
    open();
    NameDialogPanel *dialog = m_window->panels().nameDialog;
    // An empty name is refused with a message while the dialog stays open and the page locked.
    // Saving Масло then adds a fifth row.
    choose(area()->requisitionMenu, "Добавить");
    QCOMPARE(dialog->heading(), QStringLiteral("Новый продукт"));
    click(dialog->saveButton);
    QCOMPARE(m_window->panels().message->text(), QStringLiteral("Поле материальные ценности не может быть пустым"));
    acknowledgeMessage(*m_window);
    QVERIFY(dialog->isVisible());
    QVERIFY(!m_window->canteenPage()->isEnabled());
    typeText(dialog->nameField, QStringLiteral("Масло"));
    click(dialog->saveButton);
    QVERIFY(dialog->isHidden());
    QVERIFY(m_window->canteenPage()->isEnabled());
    QCOMPARE(rows()->rowCount(), 5);
    QCOMPARE(area()->countLabel->text(), QStringLiteral("5"));
    // brokenTies from BaseTies.h must find nothing after the addition, and again after the
    // deletion.
    QCOMPARE(brokenTies(session().tables()), QStringList());

    // Deleting milk asks, takes it out everywhere and reprices the dishes.
    clickCell(area()->requisitionGrid, rows()->rowOf(kMilk), RequisitionModel::Name);
    {
        Answerer yes(*m_window, true);
        choose(area()->requisitionMenu, "Удалить");
        QCOMPARE(yes.questions, QStringList{QStringLiteral("Удалить продукт \nМолоко?\nПродукт будет удален из всех "
                                                           "разделов и будет произведен перерасчет базы")});
    }
    QCOMPARE(rows()->rowCount(), 4);
    QCOMPARE(rows()->rowOf(kMilk), -1);
    QCOMPARE(brokenTies(session().tables()), QStringList());
    QCOMPARE(cell(session(), TableNames::dishTable(kKind, kPorridges), QStringLiteral("Цена 1 п"), kOats),
             QStringLiteral("2,5")); // 50 × 0,05
    QVERIFY(m_window->canteenPage()->isEnabled());
    QVERIFY(m_window->panels().wait->isHidden());
}

void CanteenRequisitionTest::unusedProductsDeletedFromTheirList()
{
    open();
    // Сахар and Чай are the two products no dish uses. While their list is open, the page stays
    // locked.
    UnusedProductsPanel *panel = m_window->panels().unusedProducts;
    choose(area()->requisitionMenu, "Неиспользуемые продукты");
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->products().size(), 2);
    QCOMPARE(panel->products().at(0).name, QStringLiteral("Сахар"));
    QCOMPARE(panel->products().at(1).name, QStringLiteral("Чай"));
    QVERIFY(!m_window->canteenPage()->isEnabled());

    // Nothing selected: the message, and the list keeps the window locked.
    panel->unusedGrid->clearSelection();
    click(panel->deleteSelected);
    QCOMPARE(m_window->panels().message->text(), QStringLiteral("Укажите продукт"));
    acknowledgeMessage(*m_window);
    QVERIFY(!m_window->canteenPage()->isEnabled());

    // Declined: the row leaves the list, the product stays.
    clickCell(panel->unusedGrid, 0, 1);
    {
        Answerer no(*m_window, false);
        click(panel->deleteSelected);
        QCOMPARE(no.questions.size(), 1);
        QVERIFY(!no.questions.first().contains(QStringLiteral("перерасчет")));
    }
    QCOMPARE(panel->products().size(), 1);
    QCOMPARE(rows()->rowCount(), 4);
    QVERIFY(!m_window->canteenPage()->isEnabled());
    // The last row: deleted, the list closes with "Готово".
    clickCell(panel->unusedGrid, 0, 1);
    {
        Answerer yes(*m_window, true);
        click(panel->deleteSelected);
    }
    QVERIFY(panel->isHidden());
    QCOMPARE(m_window->panels().message->text(), QStringLiteral("Готово"));
    acknowledgeMessage(*m_window);
    QVERIFY(m_window->canteenPage()->isEnabled());
    QCOMPARE(rows()->rowCount(), 3);
    QCOMPARE(rows()->rowOf(kTea), -1);

    // "Удалить всё" asks once and deletes every listed product.
    choose(area()->requisitionMenu, "Неиспользуемые продукты");
    QCOMPARE(panel->products().size(), 1);
    {
        Answerer yes(*m_window, true);
        click(panel->deleteAll);
        QCOMPARE(yes.questions.size(), 1);
    }
    QVERIFY(panel->isHidden());
    QCOMPARE(m_window->panels().message->text(), QStringLiteral("Готово"));
    acknowledgeMessage(*m_window);
    QCOMPARE(rows()->rowOf(kSugar), -1);
    QCOMPARE(brokenTies(session().tables()), QStringList());
    QVERIFY(m_window->canteenPage()->isEnabled());

    // Nothing left to find.
    choose(area()->requisitionMenu, "Неиспользуемые продукты");
    QVERIFY(panel->isHidden());
    QCOMPARE(m_window->panels().message->text(), QStringLiteral("Неиспользуемых продуктов не найдено"));
    acknowledgeMessage(*m_window);
    QVERIFY(m_window->canteenPage()->isEnabled());
}

void CanteenRequisitionTest::bulkCommandsRunOnce()
{
    open();
    // "Пересчитать базу": a weight written behind the window's back is priced.
    session().tables().writeCell(TableName{TableNames::gramTable(kKind, kPorridges)},
                                 ColumnName{QStringLiteral("1_num_1")}, kMilk, QStringLiteral("0,3"));
    {
        Answerer yes(*m_window, true);
        choose(area()->requisitionMenu, "Пересчитать базу");
        QCOMPARE(yes.questions, QStringList{QStringLiteral("Произвести перерасчет базы?")});
    }
    QCOMPARE(cell(session(), TableNames::dishTable(kKind, kPorridges), QStringLiteral("Цена 1 п"), kOats),
             QStringLiteral("32,5"));
    QCOMPARE(rows()->rawText(rows()->rowOf(kMilk), RequisitionModel::Requested), QStringLiteral("3"));
    QVERIFY(m_window->canteenPage()->isEnabled());
    QVERIFY(m_window->panels().wait->isHidden());

    // "Убрать наценку": no markup, prices with markup equal the prices.
    choose(area()->requisitionMenu, "Убрать наценку");
    QCOMPARE(requisitionCell(QStringLiteral("Наценка"), kMilk), QStringLiteral("0"));
    QCOMPARE(rows()->displayText(rows()->rowOf(kMilk), RequisitionModel::Markup), QString());
    QCOMPARE(gramCell(QStringLiteral("Цена с наценкой"), kMilk), QStringLiteral("80"));

    // "Счёт по порядку" numbers the products in the order the grid shows them.
    m_window->canteenPage()->topBar->requisitionSortBox->setCurrentText(QStringLiteral("Материальные ценности"));
    choose(area()->requisitionMenu, "Счёт по порядку");
    QStringList numbered;
    for (int r = 0; r < rows()->rowCount(); ++r)
        numbered << rows()->rawText(r, RequisitionModel::Number) + QLatin1Char(' ') +
                        rows()->rawText(r, RequisitionModel::Name);
    QCOMPARE(numbered, (QStringList{QStringLiteral("1 Крупа"), QStringLiteral("2 Молоко"), QStringLiteral("3 Сахар"),
                                    QStringLiteral("4 Чай")}));
    QCOMPARE(cell(session(), TableNames::kRequisitionTable, QStringLiteral("№"), kMilk), QStringLiteral("2"));

    // "Отменить выбор блюд": nothing chosen in the kind, nothing requested.
    choose(area()->requisitionMenu, "Отменить выбор блюд");
    QCOMPARE(cell(session(), TableNames::dishTable(kKind, kPorridges), QStringLiteral("Выбор"), kOats),
             QStringLiteral("0"));
    QCOMPARE(requisitionCell(QStringLiteral("Затребовано"), kMilk), QStringLiteral("0"));
    QCOMPARE(rows()->displayText(rows()->rowOf(kMilk), RequisitionModel::Requested), QString());
    QVERIFY(m_window->canteenPage()->isEnabled());
}

void CanteenRequisitionTest::wholeQuantityOfTheGrammageMenu()
{
    {
        SilentDialogue quiet;
        Session s(m_folder->path(), quiet);
        s.openBase(QString());
        // Stores 0,0153 of milk per portion and 120 portions before the window opens.
        CellEditing(s).storeGramWeight(kKind, kPorridges, kOats, kMilk, QString(), QStringLiteral("0,0153"));
        DishBase(s).storePortions(kKind, kPorridges, kOats, QStringLiteral("120"));
    }
    open();
    // Clicking Rectangle10 brings up the dish base, as in the dishes slots.
    click(*m_window, "Rectangle10");
    DishBaseArea *dishes = m_window->canteenPage()->dishBase;
    GramModel *gram = m_window->canteenPage()->gramModel;
    const int milk = gram->rowOf(kMilk);
    clickCell(dishes->gramGrid, milk, GramModel::Product);
    // The command sets the milk quantity to the whole number 1. The weight of one portion becomes
    // 1 / 120, shown to five decimals as 0,00833, and all portions store 1,000.
    choose(dishes->gramMenu, "Целое кол-во продуктов");
    QCOMPARE(NumberText::displayNumber(gramCell(QStringLiteral("1_num_1"), kMilk), 5), QStringLiteral("0,00833"));
    QCOMPARE(gramCell(QStringLiteral("1_num_2"), kMilk), QStringLiteral("1,000"));
    QCOMPARE(gram->rawText(milk, GramModel::WeightAllPortions), QStringLiteral("1,000"));
    QCOMPARE(gram->rawText(milk, GramModel::Quantity), QStringLiteral("1"));
    // The dish list's price must match the price the table stores.
    QCOMPARE(m_window->canteenPage()->dishModel->rawText(0, DishListModel::Price),
             cell(session(), TableNames::dishTable(kKind, kPorridges), QStringLiteral("Цена 1 п"), kOats));
    // A product the dish does not use is refused.
    clickCell(dishes->gramGrid, gram->rowOf(kSugar), GramModel::Product);
    choose(dishes->gramMenu, "Целое кол-во продуктов");
    QCOMPARE(m_window->panels().message->text(), QStringLiteral("Не указан примерная граммовка"));
    acknowledgeMessage(*m_window);
    QVERIFY(m_window->canteenPage()->isEnabled());
}

void CanteenRequisitionTest::recalculatingAnEmptyBaseIsRefused()
{
    // This base holds only a kind and a section, with no products, so the requisition is empty.
    TestFolder empty;
    empty.makeEmptyBase();
    {
        SilentDialogue quiet;
        Session s(empty.path(), quiet);
        s.openBase(QString());
        MenuStructure menu(s);
        QVERIFY(menu.addKindRows(kKind));
        QVERIFY(menu.addSectionRows(kKind, kPorridges));
    }
    // The window is declared after `empty`, so it is destroyed before the folder. It is never
    // shown.
    MainWindow w(empty.path());
    QCOMPARE(w.canteenPage()->requisitionModel->rowCount(), 0);
    // Пересчитать базу on an empty requisition shows a message and never asks its question.
    choose(w.canteenPage()->requisition->requisitionMenu, "Пересчитать базу");
    QCOMPARE(w.panels().message->text(), QStringLiteral("Ваша база пуста\nЧто вы собрались пересчитывать?"));
    QVERIFY(w.panels().question->isHidden());
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());
}

void CanteenRequisitionTest::aFailingCommandLeavesTheWindowUsable()
{
    open();
    // A damaged base: the kind's markup column is gone.
    session().tables().dropColumn(
        TableName{TableNames::kRequisitionTable},
        ColumnName{TableNames::kindColumn(QStringLiteral("Наценка"), session().state().kindId)});
    // With the kind's markup column dropped, Убрать наценку ends in a message. Afterwards the wait
    // panel is hidden, the page and main tabs are enabled, and the milk price is still 80.
    choose(area()->requisitionMenu, "Убрать наценку");
    QVERIFY(messageShown(*m_window));
    QVERIFY(m_window->panels().wait->isHidden());
    acknowledgeMessage(*m_window);
    QVERIFY(m_window->canteenPage()->isEnabled());
    QVERIFY(m_window->mainTabs()->isEnabled());
    QCOMPARE(requisitionCell(QStringLiteral("Цена"), kMilk), QStringLiteral("80"));
}

QTEST_MAIN(CanteenRequisitionTest)
#include "test_canteen_requisition.moc"
