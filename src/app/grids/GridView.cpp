/*
 * A table view shared by the grids, set up once in the constructor from its Scrolling kind. It is
 * laid out again from the model's size hints after each model reset or column insertion or
 * removal. setModel moves the reset and column signals from the old model to the new one and
 * applies the layout at once. The stretch column is refit after each layout and each resize. Keys,
 * the wheel and tooltips are intercepted here. Enter and F2 become editRequested, and Space
 * toggles the first user-checkable cell through the model's setData. The wheel and both scroll
 * bars emit scrolled.
 */
#include "app/grids/GridView.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// Draws cells without the dotted focus frame a current cell would get: the
// grids select whole rows, and the frame only marks a cell the user cannot
// type into. The requisition and grammage grids keep it, so that the keyboard
// shows which cell Enter opens.
class NoFocusFrameDelegate : public QStyledItemDelegate
{
public:
    // keepFrame is true only for VerticalOnly grids, as the constructor passes it.
    NoFocusFrameDelegate(bool keepFrame, QObject *parent) : QStyledItemDelegate(parent), m_keepFrame(keepFrame) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Clearing State_HasFocus in the style option removes the frame while the selection
        // colouring stays.
        if (!m_keepFrame)
            option->state &= ~QStyle::State_HasFocus;
    }

private:
    bool m_keepFrame;
};

} // namespace

GridView::GridView(Scrolling scrolling, QWidget *parent) : QTableView(parent), m_scrolling(scrolling)
{
    horizontalHeader()->hide();
    // A minimum section size of 1 lets narrow layout widths, such as 22 for a check box, apply as
    // given instead of being raised to the style's minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    // Rows are a fixed 23 pixels, the same height as GridModel::kRowHeight, which headerData
    // reports.
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With no edit triggers, a double click or a key never opens the view's own editor; Enter and
    // F2 emit editRequested instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // With Tab key navigation off, Tab moves focus to the next widget rather than to the next
    // cell.
    setTabKeyNavigation(false);
    setItemDelegate(new NoFocusFrameDelegate(m_scrolling == Scrolling::VerticalOnly, this));
    // Only Plain grids keep a horizontal scroll bar.
    if (m_scrolling != Scrolling::Plain)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_scrolling == Scrolling::DishList)
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Both bars report every position change, so scrolled also covers dragging and scrolling with
    // keys.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GridView::scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridView::scrolled);
}

void GridView::setModel(QAbstractItemModel *model)
{
    // Setting the same model again does nothing, so its signals are never connected twice.
    if (model == this->model())
        return;
    if (QAbstractItemModel *old = this->model()) {
        // The old model's connections are dropped first, so a reset of a model no longer shown
        // does not lay out this view again.
        disconnect(old, &QAbstractItemModel::modelReset, this, &GridView::afterReset);
        disconnect(old, &QAbstractItemModel::columnsInserted, this, &GridView::applyColumnLayout);
        disconnect(old, &QAbstractItemModel::columnsRemoved, this, &GridView::applyColumnLayout);
    }
    QTableView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &GridView::afterReset);
        connect(model, &QAbstractItemModel::columnsInserted, this, &GridView::applyColumnLayout);
        connect(model, &QAbstractItemModel::columnsRemoved, this, &GridView::applyColumnLayout);
    }
    // setModel brings no reset signal, so the layout is applied here at once; with a null model
    // the layout step does nothing.
    afterReset();
}

void GridView::afterReset()
{
    applyColumnLayout();
    // Only the dish list is scrolled back to the top after a reload.
    if (m_scrolling == Scrolling::DishList)
        scrollToTop();
}

void GridView::applyColumnLayout()
{
    QAbstractItemModel *m = model();
    if (!m)
        return;
    for (int c = 0; c < m->columnCount(); ++c) {
        const int width = m->headerData(c, Qt::Horizontal, Qt::SizeHintRole).toSize().width();
        // A width of 0 or less (no hint, or a column past the layout) hides the column; a hidden
        // column keeps its old width.
        setColumnHidden(c, width <= 0);
        if (width > 0)
            setColumnWidth(c, width);
    }
    fitStretchColumn();
}

void GridView::setStretchColumn(int column)
{
    m_stretchColumn = column;
    fitStretchColumn();
}

void GridView::fitStretchColumn()
{
    QAbstractItemModel *m = model();
    // With no stretch column set (-1), or one past the current column count, the widths are left
    // alone.
    if (!m || m_stretchColumn < 0 || m_stretchColumn >= m->columnCount())
        return;
    int others = 0;
    for (int c = 0; c < m->columnCount(); ++c)
        if (c != m_stretchColumn && !isColumnHidden(c))
            others += columnWidth(c);
    const int own = m->headerData(m_stretchColumn, Qt::Horizontal, Qt::SizeHintRole).toSize().width();
    // For example, in the dish list the visible other columns are 22+60+60+60=202. A 600-pixel
    // viewport then gives Название 398. A viewport too narrow for that keeps its own width of 215.
    setColumnWidth(m_stretchColumn, std::max(own, viewport()->width() - others));
}

void GridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The refit runs after the base resize so that it reads the updated viewport width.
    fitStretchColumn();
}

bool GridView::textCut(const QModelIndex &index) const
{
    // This measures the display text, that is, the formatted number and not the stored text.
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    // The style's margins either side of the text, as the delegate draws it.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
    // For example, a 120-pixel text with a margin of 4 in a 125-pixel cell needs 128 pixels, which
    // is more than 125, so it counts as cut.
    return option.fontMetrics.horizontalAdvance(text) + 2 * margin > option.rect.width();
}

bool GridView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        // A tooltip the model gives wins; otherwise a cut text is told whole.
        if (index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
            if (textCut(index))
                QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(),
                                   visualRect(index));
            else
                QToolTip::hideText();
            // The event is consumed for every cell without a model tooltip, so the base view's
            // tooltip handling never runs there. A text that fits hides any tooltip already shown.
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

void GridView::wheelEvent(QWheelEvent *event)
{
    // scrolled is emitted before any handling, even for a wheel turn that does not move the list,
    // such as one at the end.
    emit scrolled();
    if (m_scrolling != Scrolling::DishList) {
        QTableView::wheelEvent(event);
        return;
    }
    // The horizontal position is pinned to 0 on every turn.
    horizontalScrollBar()->setValue(0);
    // The wheel delta is used directly as pixels. One notch up (+120) lowers the value by 120,
    // about five 23-pixel rows.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - event->angleDelta().y());
    // Accepting the event keeps it from reaching the parent.
    event->accept();
}

int GridView::selectedRow() const
{
    // With SingleSelection at most one row is selected; a view without a selection model gives -1.
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // Keypad Enter carries KeypadModifier, so it still counts as plain. With Ctrl, Shift or Alt
    // held, these keys go to the base view.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && current.isValid()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            emit editRequested(current);
            event->accept();
            return;
        case Qt::Key_Space:
            // Space falls through to the base view when the row has no checkable cell.
            if (toggleCheck(current.row())) {
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

bool GridView::toggleCheck(int row)
{
    QAbstractItemModel *m = model();
    // Only the first user-checkable column of the row is toggled.
    for (int c = 0; c < m->columnCount(); ++c) {
        const QModelIndex cell = m->index(row, c);
        if (!(m->flags(cell) & Qt::ItemIsUserCheckable))
            continue;
        const bool checked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The toggle goes through setData, so DishListModel emits choiceToggled just as it does
        // for a mouse click.
        m->setData(cell, int(checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
        return true;
    }
    return false;
}
