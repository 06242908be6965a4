#include "CanteenPage.h"

#include "Session.h"
#include "WindowServices.h"
#include "calc/Calculations.h"
#include "canteen/CellEditor.h"
#include "canteen/ChildrenFedField.h"
#include "canteen/DishBaseArea.h"
#include "canteen/DishDrag.h"
#include "canteen/DishListActions.h"
#include "canteen/DocumentActions.h"
#include "canteen/NutritionLine.h"
#include "canteen/PrintActions.h"
#include "canteen/PublishActions.h"
#include "canteen/RequisitionActions.h"
#include "canteen/RequisitionArea.h"
#include "canteen/RequisitionHeading.h"
#include "canteen/TopBar.h"
#include "dishes/DishBase.h"
#include "grids/DishListModel.h"
#include "grids/GramModel.h"
#include "grids/GridView.h"
#include "grids/RequisitionModel.h"
#include "menu/MenuStructure.h"
#include "nutrition/NutritionCheck.h"
#include "settings/BaseSettings.h"
#include "settings/SettingsEditor.h"
#include "store/GridLoader.h"
#include "store/NumberText.h"
#include "store/TableNames.h"
#include "widgets/ActionButtons.h"
#include "widgets/PopupMenu.h"
#include "widgets/TabBar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kNone = QStringLiteral("Нет");

// The order a sort box and its two direction buttons show.
GridSort sortShown(const QComboBox *box, const QRadioButton *up, const QRadioButton *down)
{
    GridSort sort;
    sort.item = box->currentText();
    sort.direction = down->isChecked() ? SortDirection::Descending
                     : up->isChecked() ? SortDirection::Ascending
                                       : SortDirection::None;
    return sort;
}
} // namespace

CanteenPage::CanteenPage(WindowServices &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("Rct_stolovaya"));
    topBar = new TopBar(this);
    Rct_Dop_menu = new TabBar(25, this);
    Rct_Dop_menu->setObjectName(QStringLiteral("Rct_Dop_menu"));
    Rct_Dop_menu->addTab(QStringLiteral("Требование-накладная"), 147, QStringLiteral("Rectangle9"));
    Rct_Dop_menu->addTab(QStringLiteral("База блюд"), 148, QStringLiteral("Rectangle10"));
    requisition = new RequisitionArea(this);
    dishBase = new DishBaseArea(this);
    dishBase->children->attach(m_window);
    dishBase->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar);
    column->addWidget(Rct_Dop_menu);
    column->addWidget(requisition, 1);
    column->addWidget(dishBase, 1);

    const WorkingState &state = m_window.session().state();
    requisitionModel = new RequisitionModel(state, this);
    dishModel = new DishListModel(state, this);
    gramModel = new GramModel(state, this);
    requisition->SGNakl->setModel(requisitionModel);
    dishBase->SGBludSpis->setModel(dishModel);
    dishBase->SGGramBlud->setModel(gramModel);

    connect(topBar->ComboBoxRazdel, &QComboBox::currentIndexChanged, this, &CanteenPage::ComboBoxRazdelChange);
    connect(topBar->ComboBoxPodRazdel, &QComboBox::currentIndexChanged, this, &CanteenPage::ComboBoxPodRazdelChange);
    connect(topBar->ComboBSortNakl, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        const bool sorted = topBar->ComboBSortNakl->currentText() != kNone;
        topBar->RBSortNakl1->setEnabled(sorted);
        topBar->RBSortNakl2->setEnabled(sorted);
        m_window.run([this] {
            const QString item = topBar->ComboBSortNakl->currentText();
            SettingsEditor(m_window.session()).setSortItem(SortGrid::Nakladnaya, item);
            reloadRequisition();
        });
    });
    connectSortControls();
    // The drawn headings follow the grid's columns (their widths are set on every reload).
    connect(requisitionModel, &QAbstractItemModel::modelReset, this, [this] {
        QList<int> widths;
        for (int c = 1; c < requisitionModel->columnCount() && widths.size() < 9; ++c)
            widths << requisition->SGNakl->columnWidth(c);
        requisition->heading->alignTo(widths);
    });
    connect(Rct_Dop_menu, &TabBar::tabClicked, this, &CanteenPage::switchArea);
    connect(dishBase->SGBludSpis->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CanteenPage::followSelectedDish);
    connect(dishBase->SGBludSpis, &GridView::clicked, this, &CanteenPage::followSelectedDish);
    connect(dishBase->SGGramBlud, &GridView::scrolled, requisition->EditNaklRedakt, &QWidget::hide);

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
    return m_window.run([this, &work, wait] {
        m_window.FormEnable(false);
        if (wait)
            m_window.Rct_inf_Pokaz(true);
        work();
        m_window.Rct_inf_Pokaz(false);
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
    dishModel->setSearchText(dishBase->EditPoisk->text());
    showDishTotals();
    if (dishModel->rowCount() == 0) {
        dishBase->Rct_Gram->hide();
        gramModel->clear();
        return;
    }
    dishBase->Rct_Gram->show();
    topBar->GroupBSortGram->show();
    selectDish(qBound(0, row, dishModel->rowCount() - 1));
}

void CanteenPage::selectDish(int row)
{
    {
        const QScopedValueRollback selecting(m_selectingDish, true);
        dishBase->SGBludSpis->selectRow(row);
    }
    SGBludSpisCellClick();
}

void CanteenPage::followSelectedDish()
{
    if (m_selectingDish)
        return;
    requisition->EditNaklRedakt->hide();
    const int row = dishBase->SGBludSpis->selectedRow();
    if (row < 0 || (dishModel->id(row) == m_window.session().state().dishId && dishBase->Rct_Gram->isVisible()))
        return;
    m_window.run([this] { SGBludSpisCellClick(); });
}

bool CanteenPage::requisitionTabSelected() const
{
    return Rct_Dop_menu->selected() == RequisitionTab;
}

void CanteenPage::clearGrids()
{
    requisitionModel->clear();
    dishModel->clear();
    gramModel->clear();
}

void CanteenPage::reset()
{
    requisition->EditNaklRedakt->hide();
    dishBase->LabIdBlud->hide();
    dishBase->Lab_chek_blud->hide();
    dishBase->EditPoisk->clear();
    show();
    requisition->show();
    dishBase->hide();
}

void CanteenPage::KnopPokaz(int reg)
{
    const QString date = Paths::dateText(topBar->DateEdit1->date());
    topBar->KnopPokaz(reg, m_window.session().paths().dayBaseExists(date));
}

void CanteenPage::ZapolnComboBoxRazdel()
{
    const QStringList kinds = m_window.session().kinds();
    QComboBox *box = topBar->ComboBoxRazdel;
    {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(kinds);
        box->setCurrentIndex(-1);
    }
    if (kinds.isEmpty()) {
        m_window.session().selectKind(QString());
        box->hide();
        topBar->ComboBoxPodRazdel->hide();
        hide();
        emit kindsListed(false);
        return;
    }
    box->show();
    show();
    emit kindsListed(true);
    box->setCurrentIndex(0); // ComboBoxRazdelChange
}

void CanteenPage::hideKindControls()
{
    for (QWidget *w : {static_cast<QWidget *>(topBar->ComboBoxPodRazdel), static_cast<QWidget *>(dishBase),
                       static_cast<QWidget *>(requisition), static_cast<QWidget *>(Rct_Dop_menu),
                       static_cast<QWidget *>(topBar->GroupBox1), static_cast<QWidget *>(topBar->actions),
                       static_cast<QWidget *>(topBar->GroupBSortNakl), static_cast<QWidget *>(topBar->GroupBSortGram)})
        w->hide();
    // A day is left from here whatever its kind holds.
    if (m_window.session().state().isDayMode()) {
        topBar->actions->showOnly({8});
        topBar->actions->show();
    }
}

void CanteenPage::ComboBoxRazdelChange()
{
    if (topBar->ComboBoxRazdel->currentIndex() < 0) {
        hideKindControls();
        return;
    }
    m_window.run([this] {
        m_window.FormEnable(false);
        m_window.session().selectKind(topBar->ComboBoxRazdel->currentText());
        ZapolnComboBoxPodRazdel();
        m_window.unlockUnlessHeld();
    });
}

void CanteenPage::showBaseAgain()
{
    const QScopedValueRollback keep(m_keepDish, true);
    Session &session = m_window.session();
    const QString kind = session.state().razd;
    const QString section = session.state().podrazd;
    const QStringList kinds = session.kinds();
    if (kind.isEmpty() || !kinds.contains(kind)) {
        ZapolnComboBoxRazdel();
        return;
    }
    QComboBox *box = topBar->ComboBoxRazdel;
    {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(kinds);
        box->setCurrentIndex(int(kinds.indexOf(kind)));
    }
    box->show();
    show();
    emit kindsListed(true);
    ZapolnComboBoxPodRazdel(section);
}

void CanteenPage::ZapolnComboBoxPodRazdel(const QString &preferred)
{
    Session &session = m_window.session();
    if (!session.db().tableExists(TableNames::sectionTable(session.state().razd))) {
        hideKindControls();
        return;
    }
    const QStringList sections = session.sections(session.state().razd);
    QComboBox *box = topBar->ComboBoxPodRazdel;
    {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(sections);
        box->setCurrentIndex(-1);
    }
    // The print menu offers the requisition, every section and the menu.
    QMenu *print = topBar->PMPrint->entry(QStringLiteral("Печатать"))->menu();
    print->clear();
    for (const QString &item : MenuStructure::printMenuItems(sections))
        print->addAction(item);
    if (sections.isEmpty()) {
        session.selectSection(QString());
        hideKindControls();
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(topBar->GroupBox1),
                       static_cast<QWidget *>(topBar->actions), static_cast<QWidget *>(Rct_Dop_menu)})
        w->show();
    KnopPokaz(session.state().isDayMode() ? 2 : 1);
    box->setCurrentIndex(std::max(0, int(sections.indexOf(preferred)))); // ComboBoxPodRazdelChange
}

void CanteenPage::ComboBoxPodRazdelChange()
{
    if (topBar->ComboBoxPodRazdel->currentIndex() < 0)
        return;
    // The same section again (the page shown again) keeps its shown dish.
    Session &session = m_window.session();
    if (topBar->ComboBoxPodRazdel->currentText() != session.state().podrazd)
        session.selectSection(topBar->ComboBoxPodRazdel->currentText());
    Zagruz_tabl_stolov();
}

void CanteenPage::switchArea(int tab)
{
    if (Rct_Dop_menu->selected() == tab)
        return;
    requisition->EditNaklRedakt->hide();
    if (tab == DishBaseTab)
        dishBase->clearCard();
    Rct_Dop_menu->setSelected(tab);
    Zagruz_tabl_stolov();
}

void CanteenPage::Zagruz_tabl_stolov()
{
    Session &session = m_window.session();
    if (session.state().razd.isEmpty() || session.state().podrazd.isEmpty())
        return;
    const bool done = m_window.run([this, &session] {
        m_window.Rct_inf_Pokaz(true);
        m_window.FormEnable(false);
        dishBase->EditPoisk->clear();
        if (requisitionTabSelected())
            loadRequisitionArea();
        else
            loadDishBaseArea();
        session.state().kol_strok_v_Nakl = session.tables().KolStrokTabl(TableNames::kNakladnaya);
        m_window.Rct_inf_Pokaz(false);
        m_window.unlockUnlessHeld();
    });
    if (done)
        emit loaded();
}

void CanteenPage::clearRequisition()
{
    // A failed load leaves an empty grid, never the rows of the kind before.
    requisitionModel->clear();
    requisition->LabVsego->clear();
    requisition->LabItogo->clear();
}

void CanteenPage::loadRequisitionArea()
{
    requisition->show();
    dishBase->hide();
    clearRequisition();
    const WorkingState &state = m_window.session().state();
    Calculations(m_window.session()).RaschetZatrebovanoSumm(state.razd, state.id_rzd);
    topBar->GroupBSortNakl->show();
    topBar->GroupBSortGram->hide();
    setSortControls(true);
}

void CanteenPage::setSortControls(bool requisitionGrid)
{
    TableAccess &tables = m_window.session().tables();
    WorkingState &state = m_window.session().state();
    const QString set2 = QStringLiteral("set_2");
    QComboBox *box = requisitionGrid ? topBar->ComboBSortNakl : topBar->ComboBSortGram;
    QRadioButton *up = requisitionGrid ? topBar->RBSortNakl1 : topBar->RBSortGram1;
    QRadioButton *down = requisitionGrid ? topBar->RBSortNakl2 : topBar->RBSortGram2;
    const QString direction = readSetting(tables, set2, requisitionGrid ? 2 : 4);
    // A stored item that is no item of the box (an old or damaged base) sorts
    // by id, so the grid is still filled.
    int item = box->findText(readSetting(tables, set2, requisitionGrid ? 1 : 3));
    if (item < 0)
        item = box->findText(kNone);

    state.zagruz = 1;
    if (direction == QStringLiteral("1"))
        up->setChecked(true);
    else if (direction == QStringLiteral("2"))
        down->setChecked(true);
    const bool sorted = box->itemText(item) != kNone;
    up->setEnabled(sorted);
    down->setEnabled(sorted);
    if (requisitionGrid) {
        state.zagruz = 0;
        // Selecting the stored item afresh reloads the requisition grid.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(-1);
    }
    box->setCurrentIndex(item);
    state.zagruz = 0;
}

GridSort CanteenPage::naklSort() const
{
    return sortShown(topBar->ComboBSortNakl, topBar->RBSortNakl1, topBar->RBSortNakl2);
}

GridSort CanteenPage::gramSort() const
{
    return sortShown(topBar->ComboBSortGram, topBar->RBSortGram1, topBar->RBSortGram2);
}

void CanteenPage::reloadRequisition()
{
    Session &session = m_window.session();
    if (session.state().id_rzd.isEmpty())
        return;
    clearRequisition();
    requisitionModel->setRows(GridLoader(session.db(), session.state()).requisition(naklSort()));
    requisition->LabVsego->setText(QString::number(requisitionModel->rowCount()));
    requisition->LabItogo->setText(Calculations(session).Itogo(
        TableNames::kNakladnaya, TableNames::kindColumn(QStringLiteral("Сумма"), session.state().id_rzd), 0));
}

void CanteenPage::loadDishBaseArea()
{
    Session &session = m_window.session();
    dishBase->show();
    requisition->hide();
    for (const char *entry : {"Добавить", "Снять выбор блюд", "Выбрать все блюда"})
        dishBase->PMBludSpis->entry(QString::fromUtf8(entry))->setEnabled(true);
    const QString table = TableNames::dishTable(session.state().razd, session.state().podrazd);
    if (session.tables().KolStrokTabl(table) == 0) {
        dishBase->Rct_Gram->hide();
        topBar->GroupBSortGram->hide();
        dishModel->clear();
        gramModel->clear();
        showDishTotals();
        return;
    }
    dishBase->SGGramBlud->hide();
    {
        // Shown again even when the load fails: the grid never stays away.
        const auto showAgain = qScopeGuard([this] { dishBase->SGGramBlud->show(); });
        Calculations(session).RaschetCenBlud(session.state().razd, session.state().podrazd);
        dishModel->setRows(GridLoader(session.db(), session.state()).dishes());
    }
    dishBase->Rct_Gram->show();
    showDishTotals();
    topBar->GroupBSortNakl->hide();
    topBar->GroupBSortGram->show();
    setSortControls(false);
    // The first dish; after an undo the dish shown before, where it still is.
    selectDish(m_keepDish ? std::max(0, dishModel->rowOf(session.state().dishId)) : 0);
}

void CanteenPage::showDishTotals()
{
    Session &session = m_window.session();
    const QString table = TableNames::dishTable(session.state().razd, session.state().podrazd);
    dishBase->Label78->setText(QString::number(dishModel->rowCount()));
    dishBase->Label79->setText(Calculations(session).Itogo(table, QStringLiteral("Цена 1 п"), 1) +
                               QStringLiteral(" руб."));
    showNutrition();
    // The alphabetical box lists the names by their character codes.
    QStringList names;
    for (int r = 0; r < dishModel->rowCount(); ++r)
        names << dishModel->name(r);
    const QSignalBlocker quiet(dishBase->ComboBBludAlf);
    dishBase->ComboBBludAlf->clear();
    dishBase->ComboBBludAlf->addItems(DishBase::alphabetical(names));
    dishBase->ComboBBludAlf->setCurrentIndex(-1);
}

void CanteenPage::showNutrition()
{
    Session &session = m_window.session();
    dishBase->children->refresh();
    if (session.state().razd.isEmpty()) {
        if (session.kinds().isEmpty())
            dishBase->nutrition->showNoKinds();
        else
            dishBase->nutrition->clear();
        return;
    }
    dishBase->nutrition->showNutrition(NutritionCheck(session).ofKind(session.state().razd));
}

void CanteenPage::SGBludSpisCellClick()
{
    requisition->EditNaklRedakt->hide();
    const int row = dishBase->SGBludSpis->selectedRow();
    if (row < 0 || dishModel->rowCount() == 0)
        return;
    QStringList cells;
    for (int c = 0; c < dishModel->columnCount(); ++c)
        cells << dishModel->rawText(row, c);
    Session &session = m_window.session();
    dishBase->showCard(cells, session.state().toch_deng);
    session.state().dishId = dishModel->id(row);
    reloadGram();
}

void CanteenPage::showWeightChange(int row, const WeightChange &change)
{
    const WorkingState &state = m_window.session().state();
    gramModel->setRawText(row, GramModel::WeightOnePortion, change.weightOne);
    gramModel->setRawText(row, GramModel::WeightAllPortions, change.weightAll);
    dishModel->setRawText(dishModel->rowOf(state.dishId), DishListModel::Price, change.dishPrice);
    dishBase->Label31->setText(NumberText::VivodDan(change.dishPrice, state.toch_deng, 1));
    if (change.dishChosen) {
        gramModel->setRawText(row, GramModel::Quantity, change.quantity);
        gramModel->setRawText(row, GramModel::Sum, change.sum);
        dishBase->Label79->setText(change.dayCost + QStringLiteral(" руб."));
    }
}

void CanteenPage::reloadGram()
{
    Session &session = m_window.session();
    const QString table = TableNames::gramTable(session.state().razd, session.state().podrazd);
    if (session.tables().KolStrokTabl(table) == 0) {
        gramModel->clear();
        return;
    }
    gramModel->setRows(GridLoader(session.db(), session.state()).gram(gramSort()));
}

void CanteenPage::connectSortControls()
{
    // The grammage box and the four direction buttons store and apply their
    // order only when the user changes them, never while the page fills them.
    connect(topBar->ComboBSortGram, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0 || m_window.session().state().zagruz == 1)
            return;
        const QString item = topBar->ComboBSortGram->currentText();
        topBar->RBSortGram1->setEnabled(SettingsEditor::directionsEnabled(item));
        topBar->RBSortGram2->setEnabled(SettingsEditor::directionsEnabled(item));
        m_window.run([this, &item] {
            if (SettingsEditor(m_window.session()).setSortItem(SortGrid::Gram, item))
                reloadGram();
        });
    });
    const struct
    {
        QRadioButton *button;
        SortGrid grid;
        SortDirection direction;
    } buttons[] = {{topBar->RBSortNakl1, SortGrid::Nakladnaya, SortDirection::Ascending},
                   {topBar->RBSortNakl2, SortGrid::Nakladnaya, SortDirection::Descending},
                   {topBar->RBSortGram1, SortGrid::Gram, SortDirection::Ascending},
                   {topBar->RBSortGram2, SortGrid::Gram, SortDirection::Descending}};
    for (const auto &b : buttons)
        connect(b.button, &QRadioButton::toggled, this, [this, grid = b.grid, direction = b.direction](bool on) {
            if (!on || m_window.session().state().zagruz == 1)
                return;
            m_window.run([this, grid, direction] {
                if (!SettingsEditor(m_window.session()).setSortDirection(grid, direction))
                    return;
                if (grid == SortGrid::Nakladnaya)
                    reloadRequisition();
                else
                    reloadGram();
            });
        });
}
