// The window with the keyboard: keys go to the widget that has the focus, as
// the platform sends them. The in-grid editor's keys, the undo keys beside
// it, Escape in the panels, the focus after locked work, the card following
// the highlighted dish, and the road of a day walked without a mouse.

#include "CanteenDriver.h"
#include "TestFolder.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GramModel.h"
#include "app/grids/RequisitionModel.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/pages/canteen/TopBar.h"
#include "app/panels/DragHintPanel.h"
#include "app/panels/NameDialogPanel.h"
#include "app/panels/WaitPanel.h"
#include "app/widgets/ActionButtons.h"
#include "app/widgets/TabBar.h"
#include "core/store/Paths.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace WindowDriver;
using namespace CanteenDriver;

namespace {

// Presses Escape on the focused widget as soon as the question panel asks.
class EscapeAnswerer : public QObject
{
public:
    explicit EscapeAnswerer(MainWindow &w)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, &w] {
            if (!w.panels().question->isAsking())
                return;
            questions << w.panels().question->text();
            key(Qt::Key_Escape);
        });
        m_timer.start(5);
    }
    QStringList questions;

private:
    QTimer m_timer;
};

// Moves the current cell of `grid` with Right until it stands in `column`.
bool rightTo(GridView *grid, int column)
{
    for (int i = 0; i < grid->model()->columnCount() && grid->currentIndex().column() != column; ++i)
        key(Qt::Key_Right);
    return grid->currentIndex().column() == column;
}

} // namespace

class WindowKeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fx.init(); }
    void cleanup() { m_fx.cleanup(); }
    void cellEditorOpensStoresAndGivesTheFocusBack();
    void undoKeysReachTheWindowBesideTheCellEditor();
    void escapeAnswersNoAndCancelsTheNameDialog();
    void cardFollowsTheHighlightedDish();
    void dishPageShowsTheFirstDishUnlessBackFromAnUndo();
    void baseTextsShowAsPlainText();
    void roadOfADayWithTheKeyboardAlone();

private:
    void open() { m_fx.open(); }
    MainWindow *window() const { return m_fx.window(); }
    CanteenPage *canteen() const { return window()->canteenPage(); }
    DishBaseArea *dishArea() const { return canteen()->dishBase; }
    Session &session() const { return window()->session(); }
    QString gramWeight(const QString &dish, const QString &product) const
    {
        return cell(session(), TableNames::gramTable(kKind, kPorridges), TableNames::dishColumn(dish, 1), product);
    }
    QString dishCell(const QString &column, const QString &dish) const
    {
        return cell(session(), TableNames::dishTable(kKind, kPorridges), column, dish);
    }

    FiguresWindow m_fx;
};

void WindowKeyboardTest::cellEditorOpensStoresAndGivesTheFocusBack()
{
    open();
    RequisitionArea *area = canteen()->requisition;
    GridView *grid = area->requisitionGrid;
    QLineEdit *editor = area->cellEdit;
    RequisitionModel *rows = canteen()->requisitionModel;
    const QString price = TableNames::kindColumn(QStringLiteral("Цена"), session().state().kindId);
    const int milk = rows->rowOf(kMilk);
    clickCell(grid, milk, RequisitionModel::Name);
    QVERIFY(rightTo(grid, RequisitionModel::Price));

    // Enter opens the editor as a double click does; Tab stores and leaves.
    key(Qt::Key_Return);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->hasFocus());
    typeText(editor, QStringLiteral("95"));
    key(Qt::Key_Tab);
    QCOMPARE(cell(session(), TableNames::kRequisitionTable, price, kMilk), QStringLiteral("95"));
    QVERIFY(editor->isHidden());
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next && next != grid && next != editor && next->isVisible());

    // Back in the grid F2 opens it; Escape stores nothing and the grid has the keys again.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(grid->hasFocus());
    key(Qt::Key_F2);
    QVERIFY(editor->hasFocus());
    typeText(editor, QStringLiteral("7"));
    key(Qt::Key_Escape);
    QVERIFY(editor->isHidden());
    QVERIFY(grid->hasFocus());
    QCOMPARE(cell(session(), TableNames::kRequisitionTable, price, kMilk), QStringLiteral("95"));

    // Enter on the last row stores and closes; the focus stays in the grid.
    clickCell(grid, rows->rowCount() - 1, RequisitionModel::Price);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(editor->hasFocus());
    typeText(editor, QStringLiteral("12"));
    key(Qt::Key_Return);
    QVERIFY(editor->isHidden());
    QVERIFY(grid->hasFocus());
    QCOMPARE(cell(session(), TableNames::kRequisitionTable, price,
                  rows->rawText(rows->rowCount() - 1, RequisitionModel::Id)),
             QStringLiteral("12"));
}

void WindowKeyboardTest::undoKeysReachTheWindowBesideTheCellEditor()
{
    open();
    click(*window(), "Rectangle10");
    GridView *grid = dishArea()->gramGrid;
    QLineEdit *editor = canteen()->requisition->cellEdit;
    const int milk = canteen()->gramModel->rowOf(kMilk);
    clickCell(grid, milk, GramModel::WeightOnePortion);
    key(Qt::Key_Return);
    typeText(editor, QStringLiteral("0,3"));
    key(Qt::Key_Return);
    QCOMPARE(gramWeight(kOats, kMilk), QStringLiteral("0,3"));
    // The editor has moved down and holds the focus, with nothing typed in it.
    QVERIFY(editor->hasFocus());

    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(gramWeight(kOats, kMilk), QStringLiteral("0,2"));
    QCOMPARE(canteen()->gramModel->rawText(milk, GramModel::WeightOnePortion), QStringLiteral("0,2"));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(gramWeight(kOats, kMilk), QStringLiteral("0,3"));

    // Text of its own typed in the editor: Ctrl+Z takes that text back, the base stays.
    clickCell(grid, milk, GramModel::WeightOnePortion);
    key(Qt::Key_F2);
    const QString shown = editor->text();
    typeText(editor, QStringLiteral("9"));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), shown);
    QCOMPARE(gramWeight(kOats, kMilk), QStringLiteral("0,3"));
}

void WindowKeyboardTest::escapeAnswersNoAndCancelsTheNameDialog()
{
    open();
    click(*window(), "Rectangle10");
    GridView *grid = dishArea()->dishGrid;
    const QString table = TableNames::dishTable(kKind, kPorridges);
    clickCell(grid, 1, DishListModel::Name);
    {
        EscapeAnswerer escape(*window());
        keyToEntry(menuKey(), QStringLiteral("Удалить"));
        QCOMPARE(escape.questions.size(), 1);
    }
    QCOMPARE(session().tables().rowCount(TableName{table}), 2);
    QVERIFY(canteen()->isEnabled());
    QVERIFY(grid->hasFocus());

    NameDialogPanel *dialog = window()->panels().nameDialog;
    keyToEntry(menuKey(), QStringLiteral("Добавить"));
    QVERIFY(dialog->isVisible());
    // A refused name: once the message is acknowledged, the field has the keys again.
    typeText(dialog->nameField, QStringLiteral("Каша манная"));
    key(Qt::Key_Return);
    QVERIFY(messageShown(*window()));
    key(Qt::Key_Space);
    QVERIFY(!messageShown(*window()));
    QVERIFY(dialog->nameField->hasFocus());
    key(Qt::Key_Escape);
    QVERIFY(dialog->isHidden());
    QCOMPARE(session().tables().rowCount(TableName{table}), 2);
    // The lock is gone and the focus is where it was before the dialog.
    QVERIFY(canteen()->isEnabled());
    QVERIFY(grid->hasFocus());
}

void WindowKeyboardTest::cardFollowsTheHighlightedDish()
{
    open();
    click(*window(), "Rectangle10");
    DishBaseArea *area = dishArea();
    clickCell(area->dishGrid, 0, DishListModel::Name);
    key(Qt::Key_Down);
    QCOMPARE(area->dishNameLabel->text(), QStringLiteral("Каша манная"));
    QCOMPARE(session().state().dishId, kSemolina);
    QCOMPARE(area->portionsField->text(), QStringLiteral("5"));
    // Portions typed in the card go to the highlighted dish.
    QVERIFY(tabTo(area->portionsField) > 0);
    typeText(area->portionsField, QStringLiteral("8"));
    QCOMPARE(dishCell(QStringLiteral("Порций"), kSemolina), QStringLiteral("8"));
    QCOMPARE(dishCell(QStringLiteral("Порций"), kOats), QStringLiteral("10"));
    // A row the program selects brings its card too.
    canteen()->selectDish(0);
    QCOMPARE(area->dishNameLabel->text(), QStringLiteral("Каша овсяная"));
    QCOMPARE(area->portionsField->text(), QStringLiteral("10"));
}

void WindowKeyboardTest::dishPageShowsTheFirstDishUnlessBackFromAnUndo()
{
    open();
    click(*window(), "Rectangle10");
    DishBaseArea *area = dishArea();
    clickCell(area->dishGrid, 1, DishListModel::Name);
    QCOMPARE(area->dishNameLabel->text(), QStringLiteral("Каша манная"));
    key(Qt::Key_PageUp, Qt::ControlModifier);
    QVERIFY(canteen()->requisitionTabSelected());
    key(Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(!canteen()->requisitionTabSelected());
    QCOMPARE(area->dishNameLabel->text(), QStringLiteral("Каша овсяная"));
    QCOMPARE(area->dishGrid->selectedRow(), 0);

    // After an undo the dish shown before stays.
    clickCell(area->dishGrid, 1, DishListModel::Name);
    area->portionsField->setFocus();
    area->portionsField->selectAll();
    typeText(area->portionsField, QStringLiteral("6"));
    QCOMPARE(dishCell(QStringLiteral("Порций"), kSemolina), QStringLiteral("6"));
    click(*window(), "ButtonUndo");
    QCOMPARE(dishCell(QStringLiteral("Порций"), kSemolina), QStringLiteral("5"));
    QCOMPARE(area->dishNameLabel->text(), QStringLiteral("Каша манная"));
    QCOMPARE(area->portionsField->text(), QStringLiteral("5"));
}

void WindowKeyboardTest::baseTextsShowAsPlainText()
{
    const QString marked = QStringLiteral("<b>Каша</b> <u>овсяная</u>");
    {
        SilentDialogue quiet;
        Session s(m_fx.folder(), quiet);
        s.openBase(QString());
        s.tables().writeCell(TableName{TableNames::dishTable(kKind, kPorridges)},
                             ColumnName{QStringLiteral("Название")}, kOats, marked);
    }
    open();
    click(*window(), "Rectangle10");
    QCOMPARE(dishArea()->dishNameLabel->text(), marked);
    const QList<QLabel *> labels = {dishArea()->dishNameLabel, dishArea()->dishPriceLabel, window()->panels().dragHint,
                                    window()->panels().wait->findChild<QLabel *>(QStringLiteral("Lab_inf")),
                                    window()->panels().question->findChild<QLabel *>(QStringLiteral("LabelSoob1"))};
    for (QLabel *label : labels)
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
}

void WindowKeyboardTest::roadOfADayWithTheKeyboardAlone()
{
    open();
    TopBar *top = canteen()->topBar;
    TabBar *pages = window()->mainTabs();
    TabBar *areas = canteen()->areaTabBar;
    if (!QApplication::focusWidget())
        QTest::keyClick(window(), Qt::Key_Tab);

    // The pages by their tabs and by Ctrl+PgDn.
    QVERIFY(tabTo(pages->tab(MainWindow::SettingsTab)) >= 0);
    key(Qt::Key_Space);
    QCOMPARE(pages->selected(), int(MainWindow::SettingsTab));
    QVERIFY(window()->settingsPage()->isVisible());
    key(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages->selected(), int(MainWindow::CanteenTab));
    QVERIFY(canteen()->requisitionTabSelected());
    QVERIFY(areas->tab(CanteenPage::RequisitionTab)->hasFocus());

    // Kind and section with the arrows; the focus stays in the box through the lock.
    QVERIFY(tabTo(top->kindBox) >= 0);
    key(Qt::Key_Down);
    QCOMPARE(session().state().kind, QStringLiteral("Обед"));
    QVERIFY(top->kindBox->hasFocus());
    key(Qt::Key_Up);
    QCOMPARE(session().state().kind, kKind);
    QVERIFY(tabTo(top->sectionBox) >= 0);
    key(Qt::Key_Down);
    QCOMPARE(session().state().section, QStringLiteral("Напитки"));
    key(Qt::Key_Up);
    QCOMPARE(session().state().section, kPorridges);

    // The day is made and opened with the action buttons.
    ActionButtons *actions = top->actions;
    const QString date = Paths::dateText(top->dateField->date());
    QVERIFY(tabTo(actions->button(1)) >= 0);
    key(Qt::Key_Space);
    QVERIFY(QFile::exists(session().paths().dayBase(date)));
    if (messageShown(*window())) {
        key(Qt::Key_Space);
        QVERIFY(!messageShown(*window()));
    }
    QVERIFY(actions->button(1)->hasFocus());
    QVERIFY(tabTo(actions->button(3)) >= 0);
    key(Qt::Key_Space);
    QVERIFY(session().state().isDayMode());
    QTRY_VERIFY(canteen()->isEnabled());
    // The day's buttons replaced the one pressed: the focus is on the first of them.
    QCOMPARE(QApplication::focusWidget(), actions->shownButtons().first());

    // In day mode Tab takes the action buttons in the order they are drawn.
    const QList<QToolButton *> drawn = actions->shownButtons();
    QVERIFY(tabTo(drawn.first()) >= 0);
    for (QToolButton *button : drawn.mid(1)) {
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
    }

    // A price typed into the requisition; Tab leaves the grid at once.
    GridView *grid = canteen()->requisition->requisitionGrid;
    QVERIFY(tabTo(grid) >= 0);
    QVERIFY(rightTo(grid, RequisitionModel::Price));
    const QString product = canteen()->requisitionModel->rawText(grid->currentIndex().row(), RequisitionModel::Id);
    key(Qt::Key_Return);
    typeText(canteen()->requisition->cellEdit, QStringLiteral("90"));
    key(Qt::Key_Return);
    const QString price = TableNames::kindColumn(QStringLiteral("Цена"), session().state().kindId);
    QCOMPARE(cell(session(), TableNames::kRequisitionTable, price, product), QStringLiteral("90"));
    key(Qt::Key_Escape);
    QVERIFY(grid->hasFocus());
    key(Qt::Key_Tab);
    QVERIFY(!grid->hasFocus());

    // "База блюд": a dish ticked, the next one's portions, weight and section label typed.
    key(Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(!canteen()->requisitionTabSelected());
    QVERIFY(areas->tab(CanteenPage::DishBaseTab)->hasFocus());
    DishBaseArea *area = dishArea();
    QVERIFY(tabTo(area->dishGrid) >= 0);
    key(Qt::Key_Space);
    QCOMPARE(dishCell(QStringLiteral("Выбор"), kOats), QStringLiteral("1"));
    key(Qt::Key_Down);
    QCOMPARE(session().state().dishId, kSemolina);
    QVERIFY(tabTo(area->portionsField) >= 0);
    typeText(area->portionsField, QStringLiteral("12"));
    QCOMPARE(dishCell(QStringLiteral("Порций"), kSemolina), QStringLiteral("12"));
    GridView *gram = area->gramGrid;
    QVERIFY(tabTo(gram) >= 0);
    QVERIFY(rightTo(gram, GramModel::WeightOnePortion));
    const QString weighed = canteen()->gramModel->rawText(gram->currentIndex().row(), GramModel::Id);
    key(Qt::Key_F2);
    typeText(canteen()->requisition->cellEdit, QStringLiteral("0,4"));
    key(Qt::Key_Tab);
    QCOMPARE(gramWeight(kSemolina, weighed), QStringLiteral("0,4"));
    // Tab went on from the grid to the card's fields below it.
    const int presses = tabTo(area->sectionLabelField);
    QVERIFY2(presses >= 0 && presses < 3, qPrintable(QString::number(presses)));
    typeText(area->sectionLabelField, QStringLiteral("Горячее"));
    QCOMPARE(dishCell(QStringLiteral("Раздел"), kSemolina), QStringLiteral("Горячее"));

    // The settings page and round again to the requisition.
    key(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages->selected(), int(MainWindow::SettingsTab));
    QVERIFY(tabTo(window()->settingsPage()->kindsGrid) >= 0);
    key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->selected(), int(MainWindow::CanteenTab));
    QVERIFY(canteen()->requisitionTabSelected());
}

QTEST_MAIN(WindowKeyboardTest)
#include "test_window_keyboard.moc"
