// Every grid's menu reached as a person reaches it: a right click on the grid
// (the platform's press, release and context-menu event), the Menu key or
// Shift+F10 at the current row, then an entry clicked or chosen with the
// keys in the menu on screen; the base shows what the entry did.

#include "CanteenDriver.h"
#include "SettingsDriver.h"
#include "TestFolder.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GramModel.h"
#include "app/grids/NameListModel.h"
#include "app/grids/RequisitionModel.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/CellEditor.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/panels/NameDialogPanel.h"
#include "core/store/NumberText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace WindowDriver;
using namespace CanteenDriver;

// Five menu tests against one window fixture. Each test opens a menu through a real input path and
// then checks the base, not just the widgets.
class WindowMenusTest : public QObject
{
    Q_OBJECT

private slots:
    // The fixture is set up anew before each slot and torn down after it, so no test sees
    // another's window or base.
    void init() { m_fx.init(); }
    void cleanup() { m_fx.cleanup(); }
    void kindsMenuByRightClickRenames();
    void sectionsMenuByMenuKeyCopiesWithTheKeyboard();
    void requisitionMenuAddsAProductAndServesTheEditor();
    void dishMenuDeletesAddsAndChoosesAll();
    void grammageMenuRoundsToAWholeQuantity();

private:
    // Opens the window on the fixture's folder. The grammage test seeds the base first and calls
    // this only afterwards.
    void open() { m_fx.open(); }
    MainWindow *window() const { return m_fx.window(); }
    SettingsPage *settings() const { return window()->settingsPage(); }
    CanteenPage *canteen() const { return window()->canteenPage(); }
    NameDialogPanel *dialog() const { return window()->panels().nameDialog; }
    Session &session() const { return window()->session(); }

    // Owns the folder and the window for the current slot. Every helper above reads the window
    // through it.
    FiguresWindow m_fx;
};

void WindowMenusTest::kindsMenuByRightClickRenames()
{
    open();
    // Switches to the tab with the settings page, whose kinds grid is used next.
    click(*window(), "Rct_Tab_5");
    GridView *grid = settings()->kindsGrid;
    // The row of "Обед" is looked up by name, so the test does not depend on the order of kinds in
    // the grid.
    const int lunch = SettingsDriver::names(settings()->kindsModel).indexOf(QStringLiteral("Обед"));
    // The right click lands on column 1 of that row. The helper returns the menu that actually
    // appeared, and the next line checks it is the grid's own menu.
    QMenu *menu = rightClick(grid->viewport(), cellCentre(grid, lunch, 1));
    QCOMPARE(menu, settings()->kindsMenu);
    clickEntry(menu, QStringLiteral("Переименовать"));
    // Choosing an entry must also close the menu.
    QVERIFY(!shownMenu());
    // The kind under the pointer is the one renamed.
    QCOMPARE(dialog()->heading(), QStringLiteral("Новое название раздела"));
    QCOMPARE(dialog()->nameField->text(), QStringLiteral("Обед"));
    QVERIFY(dialog()->nameField->hasFocus());
    typeText(dialog()->nameField, QStringLiteral("Ужин"));
    key(Qt::Key_Return);
    QVERIFY(dialog()->isHidden());
    // The base held "Завтрак" and "Обед". After the rename the list keeps its order, with "Ужин"
    // in the old place.
    QCOMPARE(session().kinds(), (QStringList{QStringLiteral("Завтрак"), QStringLiteral("Ужин")}));
    // The kind's dish tables follow the rename: the "Супы" table now exists under the new kind's
    // name.
    QVERIFY(session().db().tableExists(TableNames::dishTable(QStringLiteral("Ужин"), QStringLiteral("Супы"))));
}

void WindowMenusTest::sectionsMenuByMenuKeyCopiesWithTheKeyboard()
{
    open();
    click(*window(), "Rct_Tab_5");
    // Shift+F10 on the kinds grid opens its menu; Escape closes it untouched.
    settings()->kindsGrid->setFocus();
    // With true, the helper presses Shift+F10, which opens the menu of the focused grid.
    QMenu *menu = menuKey(true);
    QCOMPARE(menu, settings()->kindsMenu);
    closeMenu(menu);
    QVERIFY(!shownMenu());

    // Selecting a row also moves focus to the sections grid, so the menu key that follows goes
    // there and not to the kinds grid.
    SettingsDriver::selectRow(settings()->sectionsGrid, settings()->sectionsModel, kPorridges);
    QVERIFY(settings()->sectionsGrid->hasFocus());
    // Without the argument, the helper presses the Menu key.
    menu = menuKey();
    QCOMPARE(menu, settings()->sectionsMenu);
    keyToEntry(menu, QStringLiteral("Копировать"));
    QCOMPARE(dialog()->heading(), QStringLiteral("Копировать подраздел в раздел ..."));
    QVERIFY(dialog()->choiceBox->hasFocus());
    // One step down in the kind box picks "Обед".
    key(Qt::Key_Down);
    QCOMPARE(dialog()->choiceBox->currentText(), QStringLiteral("Обед"));
    // Enter in the kind box saves.
    key(Qt::Key_Return);
    QVERIFY(dialog()->isHidden());
    QVERIFY(session().db().tableExists(TableNames::dishTable(QStringLiteral("Обед"), kPorridges)));
    // The copied section is appended after the kind's existing "Супы".
    QCOMPARE(session().sections(QStringLiteral("Обед")), (QStringList{QStringLiteral("Супы"), kPorridges}));
}

void WindowMenusTest::requisitionMenuAddsAProductAndServesTheEditor()
{
    open();
    RequisitionArea *area = canteen()->requisition;
    GridView *grid = area->requisitionGrid;
    // The right click is on the name cell of row 0.
    QMenu *menu = rightClick(grid->viewport(), cellCentre(grid, 0, RequisitionModel::Name));
    QCOMPARE(menu, area->requisitionMenu);
    clickEntry(menu, QStringLiteral("Добавить"));
    QCOMPARE(dialog()->heading(), QStringLiteral("Новый продукт"));
    typeText(dialog()->nameField, QStringLiteral("Соль"));
    key(Qt::Key_Return);
    QVERIFY(dialog()->isHidden());
    // The product's row is found by its name in the requisition table, which proves the dialog
    // wrote it.
    QVERIFY(!session()
                 .tables()
                 .findId(TableName{TableNames::kRequisitionTable}, ColumnName{QStringLiteral("Материальные ценности")},
                         QStringLiteral("Соль"))
                 .isEmpty());

    // The open cell editor has the same menu: a right click in it, Shift+F10.
    const int milk = canteen()->requisitionModel->rowOf(kMilk);
    // A double click on the price cell opens the cell editor.
    doubleClickCell(grid, milk, RequisitionModel::Price);
    QLineEdit *editor = area->cellEdit;
    QVERIFY(editor->isVisible());
    menu = rightClick(editor, editor->rect().center());
    QCOMPARE(menu, area->requisitionMenu);
    closeMenu(menu);
    // Closing the menu with Escape returns focus to the editor, so the Shift+F10 that follows is
    // sent from inside it.
    QVERIFY(editor->hasFocus());
    menu = menuKey(true);
    QCOMPARE(menu, area->requisitionMenu);
    // "Удалить" asks about the editor's row; "Нет" keeps the product.
    Answerer no(*window(), false);
    keyToEntry(menu, QStringLiteral("Удалить"));
    QCOMPARE(no.questions.size(), 1);
    // The question names "Молоко", the editor's row, not row 0 that was right-clicked earlier.
    QVERIFY2(no.questions.first().contains(QStringLiteral("Молоко")), qPrintable(no.questions.first()));
    QCOMPARE(cell(session(), TableNames::kRequisitionTable, QStringLiteral("Материальные ценности"), kMilk),
             QStringLiteral("Молоко"));
}

void WindowMenusTest::dishMenuDeletesAddsAndChoosesAll()
{
    open();
    // Opens the dish base area used below.
    click(*window(), "Rectangle10");
    DishBaseArea *area = canteen()->dishBase;
    GridView *grid = area->dishGrid;
    const QString table = TableNames::dishTable(kKind, kPorridges);
    // Row 1 of the section holds "Каша манная". The other dish in the section is kOats.
    QMenu *menu = rightClick(grid->viewport(), cellCentre(grid, 1, DishListModel::Name));
    QCOMPARE(menu, area->dishMenu);
    // The right click moved the highlight, and the card came with it.
    QCOMPARE(area->dishNameLabel->text(), QStringLiteral("Каша манная"));
    {
        // The scope ends the answerer right after the deletion, so later dialogs get no automatic
        // answer.
        Answerer yes(*window(), true);
        clickEntry(menu, QStringLiteral("Удалить"));
        QCOMPARE(yes.questions, QStringList{QStringLiteral("Удалить блюдо \nКаша манная?")});
    }
    // One of the section's two dishes is left.
    QCOMPARE(session().tables().rowCount(TableName{table}), 1);

    // Below the last dish: the menu that adds the first dish of a section.
    menu = rightClick(grid->viewport(), QPoint(60, grid->viewport()->height() - 4));
    QCOMPARE(menu, area->dishMenu);
    clickEntry(menu, QStringLiteral("Добавить"));
    QCOMPARE(dialog()->heading(), QStringLiteral("Добавить блюдо"));
    typeText(dialog()->nameField, QStringLiteral("Омлет"));
    key(Qt::Key_Return);
    QVERIFY(dialog()->isHidden());
    // The new dish's id, found by name, is needed for the selection check at the end.
    const QString omelette =
        session().tables().findId(TableName{table}, ColumnName{QStringLiteral("Название")}, QStringLiteral("Омлет"));
    QVERIFY(!omelette.isEmpty());

    // Shift+F10 at the current row, the entry chosen with the keys.
    QVERIFY(grid->hasFocus());
    menu = menuKey(true);
    QCOMPARE(menu, area->dishMenu);
    keyToEntry(menu, QStringLiteral("Выбрать все блюда"));
    // Both remaining dishes, kOats and the omelette, get "1" in the selection column.
    for (const QString &id : {kOats, omelette})
        QCOMPARE(cell(session(), table, QStringLiteral("Выбор"), id), QStringLiteral("1"));
}

void WindowMenusTest::grammageMenuRoundsToAWholeQuantity()
{
    {
        // A separate session seeds the grammage before the window opens. The inner scope closes it
        // before open() is called.
        SilentDialogue quiet;
        Session s(m_fx.folder(), quiet);
        s.openBase(QString());
        // Milk in kOats is set to 0,0153 per portion, with 120 portions.
        CellEditing(s).storeGramWeight(kKind, kPorridges, kOats, kMilk, QString(), QStringLiteral("0,0153"));
        DishBase(s).storePortions(kKind, kPorridges, kOats, QStringLiteral("120"));
    }
    open();
    click(*window(), "Rectangle10");
    DishBaseArea *area = canteen()->dishBase;
    GridView *grid = area->gramGrid;
    const int milk = canteen()->gramModel->rowOf(kMilk);
    QMenu *menu = rightClick(grid->viewport(), cellCentre(grid, milk, GramModel::Product));
    QCOMPARE(menu, area->gramMenu);
    keyToEntry(menu, QStringLiteral("Целое кол-во продуктов"));
    const QString gram = TableNames::gramTable(kKind, kPorridges);
    // Column 2 of the dish is expected to become the whole quantity 1,000.
    QCOMPARE(cell(session(), gram, TableNames::dishColumn(kOats, 2), kMilk), QStringLiteral("1,000"));
    // Column 1 becomes 1 divided by the 120 portions, which is 0,008333…, shown to five places as
    // 0,00833.
    QCOMPARE(NumberText::displayNumber(cell(session(), gram, TableNames::dishColumn(kOats, 1), kMilk), 5),
             QStringLiteral("0,00833"));
    // The page is enabled again after the entry, so nothing is left locked.
    QVERIFY(canteen()->isEnabled());
}

QTEST_MAIN(WindowMenusTest)
#include "test_window_menus.moc"
