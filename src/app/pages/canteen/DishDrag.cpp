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
    m_page.dishBase->SGBludSpis->viewport()->installEventFilter(this);
}

bool DishDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page.dishBase->SGBludSpis->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            SGBludSpisMouseDown(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseMove:
            SGBludSpisMouseMove(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseButtonRelease:
            SGBludSpisMouseUp(static_cast<QMouseEvent *>(event));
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
    return DishOrder::rowAt(viewportY + m_page.dishBase->SGBludSpis->verticalScrollBar()->value());
}

void DishDrag::SGBludSpisMouseDown(QMouseEvent *event)
{
    GridView *grid = m_page.dishBase->SGBludSpis;
    DishListModel *dishes = m_page.dishModel;
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    if (event->button() != Qt::LeftButton || dishes->rowCount() < 2 || m_mov || row < 0 || row >= dishes->rowCount() ||
        grid->columnAt(pos.x()) == DishListModel::Choice)
        return;
    m_mov = true;
    m_y1 = row;
    m_page.window().panels().dragHint->setText(dishes->name(row));
}

void DishDrag::SGBludSpisMouseMove(QMouseEvent *event)
{
    if (!m_mov)
        return;
    DragHintPanel *hint = m_page.window().panels().dragHint;
    const QPoint at = m_page.dishBase->SGBludSpis->viewport()->mapTo(hint->parentWidget(), event->position().toPoint());
    hint->move(40, at.y() - 10);
    hint->raise();
    hint->show();
}

void DishDrag::SGBludSpisMouseUp(QMouseEvent *event)
{
    if (!m_mov)
        return;
    m_mov = false;
    m_page.window().panels().dragHint->hide();
    const int y2 = rowAt(qRound(event->position().y()));
    if (y2 >= 0 && y2 < m_page.dishModel->rowCount() && y2 != m_y1)
        exchange(m_y1, y2);
}

void DishDrag::exchange(int y1, int y2)
{
    DishListModel *dishes = m_page.dishModel;
    Session &session = m_page.window().session();
    const QString id1 = dishes->id(y1);
    const QString id2 = dishes->id(y2);
    m_page.runLocked(
        [&] {
            DishOrder(session).exchange(session.state().kind, session.state().section, id1, id2);
            // The rows keep their ids; everything else changes places, the check marks too.
            dishes->swapRows(y1, y2, DishListModel::Choice, DishListModel::Carbohydrates);
            m_page.selectDish(y2);
        },
        true);
}
