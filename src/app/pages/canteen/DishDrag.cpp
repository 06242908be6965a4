/*
 * Lets a dish in the list be dragged onto another row to swap the two, by filtering mouse events
 * on the dish grid's viewport. A press outside the check column arms the drag and records the row.
 * Moves show the window's drag hint beside the pointer. A release over a different row calls
 * exchange(), which swaps the dishes in the base and in the model under the page's lock, then
 * selects the row dropped on. Every event still goes on to the grid afterwards.
 */
#include "app/pages/canteen/DishDrag.h"

#include "app/WindowServices.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GridView.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/panels/DragHintPanel.h"
#include "app/panels/Panels.h"
#include "core/Session.h"
#include "core/dishes/DishOrder.h"

#include <QMouseEvent>
#include <QScrollBar>

DishDrag::DishDrag(CanteenPage &page) : QObject(&page), m_page(page)
{
    // Watches the viewport rather than the grid, since the cells' mouse events arrive there.
    m_page.dishBase->dishGrid->viewport()->installEventFilter(this);
}

bool DishDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page.dishBase->dishGrid->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressOnDish(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseMove:
            moveOverDishes(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseButtonRelease:
            dropOnDish(static_cast<QMouseEvent *>(event));
            break;
        default:
            break;
        }
    }
    // The grid still selects rows and ticks boxes as usual.
    return QObject::eventFilter(watched, event);
}

int DishDrag::rowAt(int viewportY) const
{
    // Adds the scroll offset to turn a viewport y into a content y. For example, y 30 with the
    // list scrolled 200 pixels asks DishOrder for the row at 230.
    return DishOrder::rowAt(viewportY + m_page.dishBase->dishGrid->verticalScrollBar()->value());
}

void DishDrag::pressOnDish(QMouseEvent *event)
{
    GridView *grid = m_page.dishBase->dishGrid;
    DishListModel *dishes = m_page.dishModel;
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    // No drag starts when there are fewer than two dishes, on a button other than the left, during
    // a drag already running, below the last row, or on the check box column.
    if (event->button() != Qt::LeftButton || dishes->rowCount() < 2 || m_dragging || row < 0 ||
        row >= dishes->rowCount() || grid->columnAt(pos.x()) == DishListModel::Choice)
        return;
    m_dragging = true;
    m_dragRow = row;
    // The hint gets its text now but is shown only on the first move, so a plain click never shows
    // it.
    m_page.window().panels().dragHint->setText(dishes->name(row));
}

void DishDrag::moveOverDishes(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    DragHintPanel *hint = m_page.window().panels().dragHint;
    // Maps the pointer into the hint's parent. The hint then sits at x 40, 10 pixels above the
    // pointer.
    const QPoint at = m_page.dishBase->dishGrid->viewport()->mapTo(hint->parentWidget(), event->position().toPoint());
    hint->move(40, at.y() - 10);
    hint->raise();
    hint->show();
}

void DishDrag::dropOnDish(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // Cleared before any check, so every release ends the drag, including one outside the rows.
    m_dragging = false;
    m_page.window().panels().dragHint->hide();
    const int y2 = rowAt(qRound(event->position().y()));
    // A release outside the rows or on the row the drag started from exchanges nothing.
    if (y2 >= 0 && y2 < m_page.dishModel->rowCount() && y2 != m_dragRow)
        exchange(m_dragRow, y2);
}

void DishDrag::exchange(int y1, int y2)
{
    DishListModel *dishes = m_page.dishModel;
    Session &session = m_page.window().session();
    const QString id1 = dishes->id(y1);
    const QString id2 = dishes->id(y2);
    // The change in the base, the model swap and the new selection all run in one runLocked call.
    m_page.runLocked(
        [&] {
            DishOrder(session).exchange(session.state().kind, session.state().section, id1, id2);
            // The rows keep their ids; everything else changes places, the check marks too.
            dishes->swapRows(y1, y2, DishListModel::Choice, DishListModel::Carbohydrates);
            // Selects the drop row, which now holds the dragged dish.
            m_page.selectDish(y2);
        },
        true);
}
