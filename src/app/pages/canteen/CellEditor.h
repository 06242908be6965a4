#pragma once

#include <QObject>

class CanteenPage;
class GridModel;
class GridView;
class QKeyEvent;
class QLineEdit;

// The one floating editor laid exactly over an editable
// cell of the requisition or the grammage grid on a double click, Enter or
// F2. Enter stores the value and the figures that follow it (one
// transaction), then moves one row down; Down and Up store the same way and
// move; Tab and Shift+Tab store and leave the grid; Escape closes without
// storing. A click in either grid, a scroll or a reload takes the editor
// away; the keyboard focus then goes back to the grid. While the editor holds
// no text of its own, the window's undo and redo keys reach the window.
class CellEditor : public QObject
{
    Q_OBJECT
public:
    explicit CellEditor(CanteenPage &page);

    // StringGridCellClick: opens the editor over cell (`row`, `column`) of
    // `grid` when it takes input, else hides it.
    void open(GridView *grid, int row, int column);
    void hide();
    bool isOpen() const;
    QLineEdit *editor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isEditable(int column) const;
    GridModel *model() const;
    // The Enter handling of the two grids.
    void store();
    void storeRequisitionCell(const QString &typed);
    void storeGramWeight(const QString &typed);
    // Moves the editor `step` rows (1 down, -1 up), scrolling so it stays in sight.
    void move(int step);
    // Stores the value, closes the editor and passes the Tab on to the grid,
    // which gives the focus to the next control.
    void leave(QKeyEvent *tab);
    // Whether the editor leaves the undo and redo keys to the window: it
    // holds no unsaved text of its own.
    bool yieldsHistoryKey(QKeyEvent *key) const;

    CanteenPage &m_page;
    GridView *m_grid = nullptr; // VibrSG
    int m_x = -1;               // NaklRed_x
    int m_y = -1;               // NaklRed_y
    QString m_openedText;       // the cell's text when the editor opened on it
};
