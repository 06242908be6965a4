/*
 * Builds the canteen page and loads its areas. The top bar, the area tab bar, and the requisition
 * and dish-base areas share one column, and only one area is visible at a time. Three models read
 * the session's working state, and the helper units are built last because each takes the page.
 * loadArea runs inside the window's run behind the wait panel and fills either the requisition or
 * the dish base. The dish-base path computes prices, loads the dish list and selects a dish, which
 * shows its card and grammage grid. The m_selectingDish flag keeps followSelectedDish quiet while
 * the program itself selects a row. The m_keepDish flag makes the next dish-list load return to
 * the current dish.
 */
#include "app/pages/CanteenPage.h"

#include "app/WindowServices.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GramModel.h"
#include "app/grids/GridView.h"
#include "app/grids/RequisitionModel.h"
#include "app/pages/canteen/CellEditor.h"
#include "app/pages/canteen/ChildrenFedField.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/DishDrag.h"
#include "app/pages/canteen/DishListActions.h"
#include "app/pages/canteen/DocumentActions.h"
#include "app/pages/canteen/KindSelector.h"
#include "app/pages/canteen/NutritionLine.h"
#include "app/pages/canteen/PrintActions.h"
#include "app/pages/canteen/PublishActions.h"
#include "app/pages/canteen/RequisitionActions.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/pages/canteen/RequisitionLoader.h"
#include "app/pages/canteen/SortControls.h"
#include "app/pages/canteen/TopBar.h"
#include "app/widgets/ActionButtons.h"
#include "app/widgets/PopupMenu.h"
#include "app/widgets/TabBar.h"
#include "core/Session.h"
#include "core/calc/Calculations.h"
#include "core/dishes/DishBase.h"
#include "core/nutrition/NutritionCheck.h"
#include "core/settings/BaseSettings.h"
#include "core/store/GridLoader.h"
#include "core/store/NumberText.h"
#include "core/store/TableNames.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>

CanteenPage::CanteenPage(WindowServices &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("Rct_stolovaya"));
    topBar = new TopBar(this);
    areaTabBar = new TabBar(25, this);
    areaTabBar->setObjectName(QStringLiteral("Rct_Dop_menu"));
    areaTabBar->addTab(QStringLiteral("Требование-накладная"), 147, QStringLiteral("Rectangle9"));
    areaTabBar->addTab(QStringLiteral("База блюд"), 148, QStringLiteral("Rectangle10"));
    requisition = new RequisitionArea(this);
    dishBase = new DishBaseArea(this);
    dishBase->children->attach(m_window);
    // The requisition tab is the first one, so the dish-base area starts hidden.
    dishBase->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar);
    column->addWidget(areaTabBar);
    // Both areas get stretch 1, so whichever is visible takes all the height below the tab bars.
    column->addWidget(requisition, 1);
    column->addWidget(dishBase, 1);

    const WorkingState &state = m_window.session().state();
    requisitionModel = new RequisitionModel(state, this);
    dishModel = new DishListModel(state, this);
    gramModel = new GramModel(state, this);
    requisition->requisitionGrid->setModel(requisitionModel);
    dishBase->dishGrid->setModel(dishModel);
    dishBase->gramGrid->setModel(gramModel);

    m_kinds = new KindSelector(*this);
    connect(m_kinds, &KindSelector::kindsListed, this, &CanteenPage::kindsListed);
    m_sort = new SortControls(*this);
    // The requisition loader takes the sort controls, so they must exist before it.
    m_requisitionLoader = new RequisitionLoader(*this, *m_sort);
    connect(areaTabBar, &TabBar::tabClicked, this, &CanteenPage::switchArea);
    connect(dishBase->dishGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CanteenPage::followSelectedDish);
    // Clicking a row that is already selected changes no selection, so clicked is connected as
    // well. followSelectedDish then returns early when that dish's card is already showing.
    connect(dishBase->dishGrid, &GridView::clicked, this, &CanteenPage::followSelectedDish);
    // Scrolling the grammage grid hides the cell editor, which would otherwise stay where the old
    // cell was.
    connect(dishBase->gramGrid, &GridView::scrolled, requisition->cellEdit, &QWidget::hide);

    // These units take the whole page, so they are created after every widget and model they
    // reach.
    dishActions = new DishListActions(*this);
    dishDrag = new DishDrag(*this);
    cellEditor = new CellEditor(*this);
    requisitionActions = new RequisitionActions(*this);
    documentActions = new DocumentActions(*this);
    printActions = new PrintActions(*this);
    publishActions = new PublishActions(*this);
}

bool CanteenPage::runLocked(const std::function<void()> &work, bool wait)
{
    // The areas are disabled before the work starts. The wait panel is hidden and the window
    // unlocked only after the work returns; with `wait` the panel is shown at once.
    return m_window.run([this, &work, wait] {
        m_window.setAreasEnabled(false);
        if (wait)
            m_window.showWaitPanel(true);
        work();
        m_window.showWaitPanel(false);
        unlockUnlessHeld();
    });
}

void CanteenPage::unlockUnlessHeld()
{
    m_window.unlockUnlessHeld();
}

void CanteenPage::reloadDishList(int row)
{
    dishModel->setRows(GridLoader(m_window.session().db(), m_window.session().state()).dishes());
    // The search text is applied again after the new rows, so the highlight covers them.
    dishModel->setSearchText(dishBase->searchField->text());
    showDishTotals();
    if (dishModel->rowCount() == 0) {
        dishBase->dishCard->hide();
        topBar->showSortGroup(TopBar::SortGroup::None);
        gramModel->clear();
        return;
    }
    dishBase->dishCard->show();
    topBar->showSortGroup(TopBar::SortGroup::Gram);
    // qBound keeps the requested row inside the list. For example, a request for row 6 after the
    // last of 7 dishes was deleted (6 rows left) selects row 5, and -1 selects row 0.
    selectDish(qBound(0, row, dishModel->rowCount() - 1));
}

void CanteenPage::selectDish(int row)
{
    {
        // The rollback sets m_selectingDish only around selectRow and restores its earlier value
        // afterwards. The selectionChanged signal that selectRow fires is ignored, and the card is
        // shown once, directly below.
        const QScopedValueRollback selecting(m_selectingDish, true);
        dishBase->dishGrid->selectRow(row);
    }
    showSelectedDish();
}

void CanteenPage::followSelectedDish()
{
    if (m_selectingDish)
        return;
    requisition->cellEdit->hide();
    const int row = dishBase->dishGrid->selectedRow();
    // Nothing happens when no row is selected, or when the selected dish is already the current
    // one with its card shown. Re-clicking the current dish therefore does not reload its
    // grammage.
    if (row < 0 || (dishModel->id(row) == m_window.session().state().dishId && dishBase->dishCard->isVisible()))
        return;
    m_window.run([this] { showSelectedDish(); });
}

bool CanteenPage::requisitionTabSelected() const
{
    return areaTabBar->selected() == RequisitionTab;
}

void CanteenPage::clearGrids()
{
    requisitionModel->clear();
    dishModel->clear();
    gramModel->clear();
}

void CanteenPage::reset()
{
    requisition->cellEdit->hide();
    dishBase->dishIdLabel->hide();
    dishBase->dishChosenLabel->hide();
    dishBase->searchField->clear();
    show();
    requisition->show();
    dishBase->hide();
}

void CanteenPage::showActionButtons(int reg)
{
    const QString date = Paths::dateText(topBar->dateField->date());
    topBar->showActionButtons(reg, m_window.session().paths().dayBaseExists(date));
}

void CanteenPage::fillKindSelector()
{
    m_kinds->fillKindSelector();
}

void CanteenPage::showBaseAgain()
{
    // m_keepDish is true only for the length of this call, so the dish-list load that showAgain
    // sets off has to run within it to see the flag.
    const QScopedValueRollback keep(m_keepDish, true);
    const WorkingState &state = m_window.session().state();
    m_kinds->showAgain(state.kind, state.section);
}

void CanteenPage::switchArea(int tab)
{
    // Picking the tab that is already selected reloads nothing.
    if (areaTabBar->selected() == tab)
        return;
    requisition->cellEdit->hide();
    // The previous dish card is cleared before the dish base loads, so it never shows against the
    // new list.
    if (tab == DishBaseTab)
        dishBase->clearCard();
    areaTabBar->setSelected(tab);
    loadArea();
}

void CanteenPage::loadArea()
{
    Session &session = m_window.session();
    // Without a kind and section nothing loads and loaded is not emitted.
    if (session.state().kind.isEmpty() || session.state().section.isEmpty())
        return;
    const bool done = m_window.run([this, &session] {
        m_window.showWaitPanel(true);
        m_window.setAreasEnabled(false);
        dishBase->searchField->clear();
        if (requisitionTabSelected())
            m_requisitionLoader->load();
        else
            loadDishBaseArea();
        // The requisition's row count is stored after either kind of load, not only a requisition
        // load.
        session.state().requisitionRows = session.tables().rowCount(TableName{TableNames::kRequisitionTable});
        m_window.showWaitPanel(false);
        m_window.unlockUnlessHeld();
    });
    // loaded is emitted only when run reports that the work completed.
    if (done)
        emit loaded();
}

void CanteenPage::reloadKeepingDish()
{
    const QScopedValueRollback keep(m_keepDish, true);
    loadArea();
}

GridSort CanteenPage::requisitionSort() const
{
    return m_sort->requisitionSort();
}

void CanteenPage::reloadRequisition()
{
    m_requisitionLoader->reload();
}

void CanteenPage::loadDishBaseArea()
{
    Session &session = m_window.session();
    dishBase->show();
    requisition->hide();
    for (const char *entry : {"Добавить", "Снять выбор блюд", "Выбрать все блюда"})
        dishBase->dishMenu->entry(QString::fromUtf8(entry))->setEnabled(true);
    const QString table = TableNames::dishTable(session.state().kind, session.state().section);
    // In an empty section the card, sort group and both grids are cleared, and the prices are not
    // computed.
    if (session.tables().rowCount(TableName{table}) == 0) {
        dishBase->dishCard->hide();
        topBar->showSortGroup(TopBar::SortGroup::None);
        dishModel->clear();
        gramModel->clear();
        showDishTotals();
        return;
    }
    // The grammage grid stays hidden while the prices are computed and the list is loaded. The
    // scope guard shows it again even if either step throws.
    dishBase->gramGrid->hide();
    {
        // Shown again even when the load fails: the grid never stays away.
        const auto showAgain = qScopeGuard([this] { dishBase->gramGrid->show(); });
        Calculations(session).computeDishPrices(session.state().kind, session.state().section);
        dishModel->setRows(GridLoader(session.db(), session.state()).dishes());
    }
    dishBase->dishCard->show();
    showDishTotals();
    topBar->showSortGroup(TopBar::SortGroup::Gram);
    m_sort->showStored(false);
    // The first dish; after an undo the dish shown before, where it still is.
    selectDish(m_keepDish ? std::max(0, dishModel->rowOf(session.state().dishId)) : 0);
}

void CanteenPage::showDishTotals()
{
    Session &session = m_window.session();
    const QString table = TableNames::dishTable(session.state().kind, session.state().section);
    dishBase->dishCountLabel->setText(QString::number(dishModel->rowCount()));
    // The day cost is the total of "Цена 1 п" over the chosen dishes only.
    dishBase->dayCostLabel->setText(
        Calculations(session).total(table, QStringLiteral("Цена 1 п"), TotalOver::ChosenDishes) +
        QStringLiteral(" руб."));
    showNutrition();
    // The alphabetical box lists the names by their character codes.
    QStringList names;
    for (int r = 0; r < dishModel->rowCount(); ++r)
        names << dishModel->name(r);
    // Signals are blocked while the name box is refilled, so no name change fires. Index -1 leaves
    // the box with no name picked.
    const QSignalBlocker quiet(dishBase->dishNameBox);
    dishBase->dishNameBox->clear();
    dishBase->dishNameBox->addItems(DishBase::alphabetical(names));
    dishBase->dishNameBox->setCurrentIndex(-1);
}

void CanteenPage::showNutrition()
{
    Session &session = m_window.session();
    dishBase->children->refresh();
    // With no current kind, the line says that there are no kinds when the base has none, and is
    // empty otherwise.
    if (session.state().kind.isEmpty()) {
        if (session.kinds().isEmpty())
            dishBase->nutrition->showNoKinds();
        else
            dishBase->nutrition->clear();
        return;
    }
    dishBase->nutrition->showNutrition(NutritionCheck(session).ofKind(session.state().kind));
}

void CanteenPage::showSelectedDish()
{
    requisition->cellEdit->hide();
    const int row = dishBase->dishGrid->selectedRow();
    if (row < 0 || dishModel->rowCount() == 0)
        return;
    QStringList cells;
    for (int c = 0; c < dishModel->columnCount(); ++c)
        cells << dishModel->rawText(row, c);
    Session &session = m_window.session();
    dishBase->showCard(cells, session.state().moneyDecimals);
    // The dish id is stored before reloadGram, which passes the session's state to GridLoader.
    // followSelectedDish also compares against this id.
    session.state().dishId = dishModel->id(row);
    reloadGram();
}

void CanteenPage::showWeightChange(int row, const WeightChange &change)
{
    const WorkingState &state = m_window.session().state();
    gramModel->setRawText(row, GramModel::WeightOnePortion, change.weightOne);
    gramModel->setRawText(row, GramModel::WeightAllPortions, change.weightAll);
    // The dish list's row is found through the current dish id, so only the dish being edited has
    // its price updated.
    dishModel->setRawText(dishModel->rowOf(state.dishId), DishListModel::Price, change.dishPrice);
    dishBase->dishPriceLabel->setText(
        NumberText::displayNumber(change.dishPrice, state.moneyDecimals, NumberText::Zero::Blank));
    // Quantity, sum and day cost change only for a chosen dish. For any other dish these texts are
    // left as they were.
    if (change.dishChosen) {
        gramModel->setRawText(row, GramModel::Quantity, change.quantity);
        gramModel->setRawText(row, GramModel::Sum, change.sum);
        dishBase->dayCostLabel->setText(change.dayCost + QStringLiteral(" руб."));
    }
}

void CanteenPage::reloadGram()
{
    Session &session = m_window.session();
    const QString table = TableNames::gramTable(session.state().kind, session.state().section);
    // An empty grammage table clears the grid without asking the loader.
    if (session.tables().rowCount(TableName{table}) == 0) {
        gramModel->clear();
        return;
    }
    gramModel->setRows(GridLoader(session.db(), session.state()).gram(m_sort->gramSort()));
}
