#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class CellEditor;
class DishBaseArea;
class DishDrag;
class DishListActions;
class DishListModel;
class DocumentActions;
class PrintActions;
class PublishActions;
class GramModel;
class KindSelector;
class RequisitionActions;
class RequisitionArea;
class RequisitionLoader;
class RequisitionModel;
class SortControls;
class TabBar;
class TopBar;
class WindowServices;
struct GridSort;

// The canteen page "Столовая": the top bar, the second tab bar
// ("Требование-накладная", "База блюд") and the requisition or
// the dish-base area. It loads the area of the selected tab
// (loadArea()) once the kind selector has made a section current; the
// selectors, the sort controls, the requisition's loading and the commands
// are the units beside it in canteen/.
// What a new one-portion weight of one product of the current dish led to,
// as stored texts; the last three only when the dish is chosen.
struct WeightChange
{
    QString weightOne;
    QString weightAll;
    QString dishPrice;
    bool dishChosen = false;
    QString quantity;
    QString sum;
    QString dayCost;
};

class CanteenPage : public QWidget
{
    Q_OBJECT
public:
    enum Tab { RequisitionTab = 0, DishBaseTab = 1 };

    CanteenPage(WindowServices &window, QWidget *parent = nullptr);

    TopBar *topBar;
    TabBar *areaTabBar;
    RequisitionArea *requisition;
    DishBaseArea *dishBase;
    RequisitionModel *requisitionModel;
    DishListModel *dishModel;
    GramModel *gramModel;

    // The reset when a base opens: editor, hidden labels and drag hint away, search text
    // empty, requisition area shown, dish-base area hidden.
    void reset();
    // Refills the kind selector; selecting the first
    // kind selects its first section, which loads the page. Without kinds
    // the page hides itself. Either way kindsListed tells whether it did.
    void fillKindSelector();
    // Loads the area of the selected tab for the current kind and section.
    void loadArea();
    // The same, the dish shown before staying shown (new figures, same place).
    void reloadKeepingDish();
    // Shows the base as it is now (after an undo), at the session's current
    // kind and section where they still exist.
    void showBaseAgain();
    // Rectangle9Click / Rectangle10Click: shows the area of tab `tab`
    // ("Требование-накладная" or "База блюд"); nothing when it is selected.
    void switchArea(int tab);
    // Lays out the action buttons: 1 general-base mode, 2 day mode.
    void showActionButtons(int reg);
    bool requisitionTabSelected() const;
    // Empties the three grids (leaving the page for the settings).
    void clearGrids();

    // The handlers of the dish list and card, the dragging of dishes, the
    // in-grid editor and the requisition's commands.
    DishListActions *dishActions;
    DishDrag *dishDrag;
    CellEditor *cellEditor;
    RequisitionActions *requisitionActions;
    DocumentActions *documentActions;
    PrintActions *printActions;
    PublishActions *publishActions;

    WindowServices &window() const { return m_window; }
    // Runs one command that may take a while with the window locked; the wait
    // panel comes with its progress texts (at once with `wait`). An engine
    // error unlocks the window and shows its message; otherwise the window
    // unlocks at the end unless a panel that keeps it locked is open.
    bool runLocked(const std::function<void()> &work, bool wait = false);
    // Unlocks the window unless a panel that keeps it locked is showing.
    void unlockUnlessHeld();

    // Reloads the dish grid of the section (the search highlight follows)
    // and shows the card of `row`, or hides the card when no dish is left.
    void reloadDishList(int row);
    // Selects dish grid row `row` and shows its card.
    void selectDish(int row);
    // The requisition grid's order as its sort controls set it.
    GridSort requisitionSort() const;

    // Reloads the requisition grid, or the grammage grid of the current dish,
    // in the order of its sort controls.
    void reloadRequisition();
    void reloadGram();
    // Shows the card and the grammage grid of the dish grid's selected row.
    void showSelectedDish();
    // The card follows the dish grid's selected row however it moved (a
    // click, a key, a right click); rows the program selects show their card
    // themselves.
    void followSelectedDish();
    // The nutrition line of the current kind, after its choice or a dish card changed.
    void showNutrition();
    // Shows a changed weight of grammage grid row `row` and what followed it.
    void showWeightChange(int row, const WeightChange &change);

signals:
    // loadArea() has finished loading the page.
    void loaded();
    // The kind selector was refilled; `any` is false for a base without kinds.
    void kindsListed(bool any);

private:
    void loadDishBaseArea();
    void showDishTotals();

    WindowServices &m_window;
    KindSelector *m_kinds;
    SortControls *m_sort;
    RequisitionLoader *m_requisitionLoader;
    bool m_selectingDish = false;
    // The next load of the dish list shows the dish shown before (the base
    // shown again after an undo) instead of the first.
    bool m_keepDish = false;
};
