#pragma once

#include <QObject>

class CanteenPage;
class SortControls;

// The requisition area's loading: the kind's requisition worked out again
// and its grid filled in the order of the sort controls, with the number of
// rows and the total under it; the drawn headings follow the grid's columns.
// A failed load leaves an empty grid, never the rows of the kind before.
class RequisitionLoader : public QObject
{
    Q_OBJECT
public:
    RequisitionLoader(CanteenPage &page, SortControls &sort);

    // Shows the area for the current kind (the sort box's stored item reloads the grid).
    void load();
    // Reloads the grid in the order of the sort controls.
    void reload();

private:
    void clear();
    void alignHeadings();

    CanteenPage &m_page;
    SortControls &m_sort;
};
