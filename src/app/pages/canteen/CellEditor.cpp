#include "app/pages/canteen/CellEditor.h"

#include "app/WindowServices.h"
#include "app/grids/GramModel.h"
#include "app/grids/GridView.h"
#include "app/grids/RequisitionModel.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "core/Session.h"
#include "core/calc/CellEditing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

CellEditor::CellEditor(CanteenPage &page) : QObject(&page), m_page(page)
{
    editor()->installEventFilter(this);
    // The editor is exactly as tall as a grid row, whatever the fields' style.
    editor()->setStyleSheet(QStringLiteral("QLineEdit { min-height: 0px; padding: 0px 3px; border-radius: 0px; }"));
    for (GridView *grid : {m_page.requisition->requisitionGrid, m_page.dishBase->gramGrid}) {
        const auto openAt = [this, grid](const QModelIndex &index) { open(grid, index.row(), index.column()); };
        connect(grid, &GridView::doubleClicked, this, openAt);
        connect(grid, &GridView::editRequested, this, openAt);
        connect(grid, &GridView::pressed, this, &CellEditor::hide);
        connect(grid, &GridView::scrolled, this, &CellEditor::hide);
    }
    for (QAbstractItemModel *m : {static_cast<QAbstractItemModel *>(m_page.requisitionModel),
                                  static_cast<QAbstractItemModel *>(m_page.gramModel)})
        connect(m, &QAbstractItemModel::modelReset, this, &CellEditor::hide);
}

QLineEdit *CellEditor::editor() const
{
    return m_page.requisition->cellEdit;
}

bool CellEditor::isOpen() const
{
    return m_grid && editor()->isVisible();
}

void CellEditor::hide()
{
    // A hidden editor must not keep the focus: typed keys would go nowhere.
    const bool hadFocus = editor()->window()->focusWidget() == editor();
    editor()->hide();
    if (hadFocus && m_grid && m_grid->isVisible())
        m_grid->setFocus(Qt::OtherFocusReason);
}

GridModel *CellEditor::model() const
{
    if (m_grid == m_page.requisition->requisitionGrid)
        return m_page.requisitionModel;
    return m_page.gramModel;
}

bool CellEditor::isEditable(int column) const
{
    if (m_grid == m_page.requisition->requisitionGrid)
        return CellEditing::isEditableRequisitionColumn(model()->columnNames().value(column));
    return CellEditing::isEditableGramColumn(column);
}

void CellEditor::open(GridView *grid, int row, int column)
{
    m_grid = grid;
    QLineEdit *e = editor();
    if (row < 0 || row >= model()->rowCount() || !isEditable(column)) {
        e->hide();
        return;
    }
    m_x = column;
    m_y = row;
    const QModelIndex index = model()->index(row, column);
    grid->setCurrentIndex(index);
    // The editor lies in the grid's viewport, exactly over the cell.
    if (e->parentWidget() != grid->viewport())
        e->setParent(grid->viewport());
    const QRect cell = grid->visualRect(index);
    e->setGeometry(cell.x() - 1, cell.y(), cell.width() + 2, cell.height());
    const bool left = grid == m_page.requisition->requisitionGrid &&
                      (column == RequisitionModel::Number || column == RequisitionModel::Name);
    e->setAlignment(left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    m_openedText = model()->displayText(row, column);
    e->setText(m_openedText);
    e->show();
    e->raise();
    e->setFocus();
    e->selectAll();
}

bool CellEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != editor())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride && yieldsHistoryKey(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        store();
        move(1);
        return true;
    case Qt::Key_Up:
        store();
        move(-1);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        leave(static_cast<QKeyEvent *>(event));
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void CellEditor::store()
{
    if (!isOpen())
        return;
    const QString typed = editor()->text();
    if (m_grid == m_page.requisition->requisitionGrid)
        storeRequisitionCell(typed);
    else
        storeGramWeight(typed);
}

void CellEditor::storeRequisitionCell(const QString &typed)
{
    WindowServices &window = m_page.window();
    const WorkingState &state = window.session().state();
    RequisitionModel *requisition = m_page.requisitionModel;
    const int y = m_y;
    const QString column = requisition->columnNames().value(m_x);
    window.run([&] {
        const CellEditResult r = CellEditing(window.session())
                                     .storeRequisitionCell(state.kind, state.kindId, requisition->rawText(y, 0), column,
                                                           requisition->displayText(y, m_x), typed);
        if (!r.stored)
            return;
        requisition->setRawText(y, m_x, r.value);
        if (m_x == RequisitionModel::Price) {
            requisition->setRawText(y, RequisitionModel::Sum, r.requisitionSum);
            m_page.requisition->totalLabel->setText(r.requisitionTotal);
        }
    });
}

void CellEditor::storeGramWeight(const QString &typed)
{
    WindowServices &window = m_page.window();
    const WorkingState &state = window.session().state();
    GramModel *gram = m_page.gramModel;
    const int y = m_y;
    window.run([&] {
        const CellEditResult r = CellEditing(window.session())
                                     .storeGramWeight(state.kind, state.section, state.dishId, gram->rawText(y, 0),
                                                      gram->displayText(y, m_x), typed);
        if (r.stored)
            m_page.showWeightChange(y, {r.value, r.weightAll, r.dishPrice, r.dishChosen, r.quantity, r.sum, r.dayCost});
    });
}

void CellEditor::move(int step)
{
    hide();
    GridView *grid = m_grid;
    const int rows = model()->rowCount();
    const int target = m_y + step;
    if (rows == 1 || target < 0 || target >= rows)
        return;
    // One row further keeps the editor inside the visible part of the grid.
    grid->scrollTo(model()->index(target, m_x));
    open(grid, target, m_x);
}

void CellEditor::leave(QKeyEvent *tab)
{
    store();
    GridView *grid = m_grid;
    hide();
    // A refused value shows a message, which takes the focus itself.
    if (grid && grid->hasFocus())
        QCoreApplication::sendEvent(grid, tab);
}

bool CellEditor::yieldsHistoryKey(QKeyEvent *key) const
{
    const bool historyKey = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
    return historyKey && editor()->text() == m_openedText;
}
