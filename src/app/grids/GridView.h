#pragma once

#include <QTableView>

// GridView: the view of every grid. No heading row (labels above the grids
// carry the headings), whole-row selection, 23-pixel rows, no in-place editing
// (the in-grid editor lies over the grid instead), no focus frame on a cell.
// Column widths come from the model's headerData(c, Horizontal,
// Qt::SizeHintRole) after every reset; width 0 hides the column (its cells
// stay readable from the model).
//
// Scrolling:
//   Plain        kinds and sections grids: as usual;
//   VerticalOnly requisition and grammage grids: no horizontal scrolling;
//                the wheel scrolls as usual;
//   DishList     the dish list: no horizontal scrolling; the wheel moves the
//                list by the wheel delta in pixels (120 a notch, rows and
//                check boxes together); every reload shows the top again.
// scrolled() is emitted on every wheel turn over the grid and every change of
// its scroll position: the in-grid editor hides on it.
//
// A stretch column (setStretchColumn) takes whatever room the grid has
// beyond the other columns, never less than its own width. A cell whose text
// is cut shows the whole text as its tooltip.
//
// Keys: arrows move inside the grid, Tab and Shift+Tab leave it; Enter and F2
// ask for the in-grid editor at the current cell (editRequested), as a
// double click does; Space ticks or unticks the row's check box, if it has one.
class GridView : public QTableView
{
    Q_OBJECT
public:
    enum class Scrolling { Plain, VerticalOnly, DishList };
    static constexpr int kRowHeight = 23;

    explicit GridView(Scrolling scrolling = Scrolling::Plain, QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    Scrolling scrolling() const { return m_scrolling; }
    // The first selected row; -1 when none is selected.
    int selectedRow() const;
    // Column `column` takes the room a wider grid gives (a name column).
    void setStretchColumn(int column);

signals:
    void scrolled();
    void editRequested(const QModelIndex &index);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void applyColumnLayout();
    void afterReset();
    // Ticks or unticks the check box of `row`; false when the row has none.
    bool toggleCheck(int row);
    // The stretch column as wide as the room beside the other columns allows.
    void fitStretchColumn();
    // True when the text of `index` is wider than its cell.
    bool textCut(const QModelIndex &index) const;

    Scrolling m_scrolling;
    int m_stretchColumn = -1;
};
