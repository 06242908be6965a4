#pragma once

#include <QObject>

class CanteenPage;
struct GridSort;

// The top bar's two sort groups: "Сортировать" orders the requisition grid,
// "Сортировать граммовку" the grammage grid. What the user picks is stored in
// the open base's Setting rows and reloads that grid; when a grid loads, its
// group shows the stored order again.
class SortControls : public QObject
{
    Q_OBJECT
public:
    explicit SortControls(CanteenPage &page);

    // The order each group shows.
    GridSort requisitionSort() const;
    GridSort gramSort() const;
    // Sets the requisition's group (which reloads its grid) or the grammage
    // group from the stored order.
    void showStored(bool requisitionGrid);

private:
    void connectRequisitionBox();
    // The grammage box and the four direction buttons store and apply their
    // order only when the user changes them, never while the page fills them.
    void connectUserChanges();

    CanteenPage &m_page;
    // The page is putting the stored order into the controls.
    bool m_fillingControls = false;
};
