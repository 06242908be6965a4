#pragma once

#include <QWidget>

class DishBaseArea;
class DishListModel;
class GramModel;
class RequisitionArea;
class RequisitionModel;
class TabBar;
class TopBar;
class WindowServices;
struct GridSort;

// The canteen page "Столовая" (Rct_stolovaya): the top bar, the second tab bar
// (Rct_Dop_menu: "Требование-накладная", "База блюд") and the requisition or
// the dish-base area. It fills the kind and section selectors from the open
// base and loads the area of the selected tab (Zagruz_tabl_stolov).
class CanteenPage : public QWidget
{
    Q_OBJECT
public:
    enum Tab { RequisitionTab = 0, DishBaseTab = 1 };

    CanteenPage(WindowServices &window, QWidget *parent = nullptr);

    TopBar *topBar;
    TabBar *Rct_Dop_menu;
    RequisitionArea *requisition;
    DishBaseArea *dishBase;
    RequisitionModel *requisitionModel;
    DishListModel *dishModel;
    GramModel *gramModel;

    // NachUsl's reset: editor, hidden labels and drag hint away, search text
    // empty, requisition area shown, dish-base area hidden.
    void reset();
    // ZapolnComboBoxRazdel: refills the kind selector; selecting the first
    // kind selects its first section, which loads the page. Without kinds
    // the page hides itself.
    void ZapolnComboBoxRazdel();
    // Loads the area of the selected tab for the current kind and section.
    void Zagruz_tabl_stolov();
    // Lays out the action buttons: 1 general-base mode, 2 day mode.
    void KnopPokaz(int reg);
    bool requisitionTabSelected() const;
    // Empties the three grids (leaving the page for the settings).
    void clearGrids();

    // Reloads the requisition grid in the order of the sort controls.
    void reloadRequisition();
    // Shows the card and the grammage grid of the dish grid's selected row.
    void SGBludSpisCellClick();

signals:
    // Zagruz_tabl_stolov has finished loading the page.
    void loaded();

private:
    void ComboBoxRazdelChange();
    void ZapolnComboBoxPodRazdel();
    void ComboBoxPodRazdelChange();
    void hideKindControls();
    void switchArea(int tab);
    void loadRequisitionArea();
    void loadDishBaseArea();
    void reloadGram();
    void showDishTotals();
    GridSort naklSort() const;
    GridSort gramSort() const;
    void setSortControls(bool requisitionGrid);
    // Sort box and direction buttons: store the order in Setting and reload.
    void connectSortControls();

    WindowServices &m_window;
};
