/*
 * Holds a grid's rows as stored texts beside a per-column layout and turns them into display texts
 * on demand. setRows replaces everything within one model reset and calls rowsReplaced so
 * subclasses can drop their own state. setRawText, setColumnTexts and swapRows change single cells
 * and emit dataChanged for each cell that differs. Formatting reads the decimals from the working
 * state on every data call, and headerData hands the layout widths to the view as size hints. Row
 * and column counts come from the loaded result, not from the layout.
 */
#include "app/grids/GridModel.h"

#include "core/WorkingState.h"
#include "core/store/NumberText.h"

#include <QSize>

GridModel::GridModel(const WorkingState &state, QVector<GridColumn> layout, QObject *parent)
    : QAbstractTableModel(parent), m_state(state), m_layout(std::move(layout))
{
}

void GridModel::setRows(const QueryResult &result)
{
    // rowsReplaced runs between the begin and end of the reset, so views see the new rows and the
    // subclass state change together.
    beginResetModel();
    m_columns = result.columns;
    m_rows = result.rows;
    rowsReplaced();
    endResetModel();
}

void GridModel::clear()
{
    // An empty QueryResult gives zero rows and zero columns.
    setRows(QueryResult{});
}

QString GridModel::rawText(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // value() gives an empty text for a column past the row's own cell count.
    return m_rows.at(row).value(column);
}

void GridModel::setRawText(int row, int column, const QString &text)
{
    // Writes are bounded by the result's column count, not by the row's cell count. A short row is
    // first padded with empty cells up to the column.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return;
    QStringList &cells = m_rows[row];
    while (cells.size() <= column)
        cells << QString();
    // An unchanged text emits nothing, so views repaint only cells that actually differ.
    if (cells.at(column) == text)
        return;
    cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

int GridModel::rowOf(const QString &id) const
{
    // This is a linear scan over column 0; with duplicate ids, the first match wins.
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).value(0) == id)
            return r;
    return -1;
}

void GridModel::setColumnTexts(int column, const QHash<QString, QString> &byId)
{
    for (int r = 0; r < m_rows.size(); ++r) {
        const auto found = byId.constFind(m_rows.at(r).value(0));
        if (found != byId.constEnd())
            setRawText(r, column, *found);
    }
}

void GridModel::swapRows(int a, int b, int first, int last)
{
    if (a < 0 || b < 0 || a >= m_rows.size() || b >= m_rows.size() || a == b)
        return;
    // Columns past the loaded count are skipped, and each exchanged cell emits its own
    // dataChanged. For example, swapRows(2, 5, 1, 3) exchanges columns 1, 2 and 3. With first
    // greater than last, nothing happens.
    for (int c = first; c <= last && c < m_columns.size(); ++c) {
        const QString text = rawText(a, c);
        setRawText(a, c, rawText(b, c));
        setRawText(b, c, text);
    }
}

int GridModel::columnWidth(int column) const
{
    return layout(column).width;
}

GridColumn GridModel::layout(int column) const
{
    // A column past the layout gets the default GridColumn, whose width of 0 makes the view hide
    // it.
    return column >= 0 && column < m_layout.size() ? m_layout.at(column) : GridColumn{};
}

int GridModel::decimals(GridColumn::Show show) const
{
    switch (show) {
    case GridColumn::Show::Money:
        return m_state.moneyDecimals;
    case GridColumn::Show::WeightOne:
        return m_state.weightOneDecimals;
    case GridColumn::Show::WeightMany:
        return m_state.weightAllDecimals;
    case GridColumn::Show::Whole:
    case GridColumn::Show::AsStored:
        break;
    }
    // AsStored and Whole both give 0 decimals.
    return 0;
}

QString GridModel::displayText(int row, int column) const
{
    const QString text = rawText(row, column);
    const GridColumn c = layout(column);
    if (c.show == GridColumn::Show::AsStored)
        return text;
    // A number column holding something else (written by hand into an old
    // base) shows what is there instead of hiding it behind a zero.
    if (!text.trimmed().isEmpty() && !NumberText::isNumber(text))
        return text;
    // A blank or numeric text is formatted with the column's decimals; zeroBlank chooses whether a
    // zero becomes an empty cell.
    return NumberText::displayNumber(text, decimals(c.show),
                                     c.zeroBlank ? NumberText::Zero::Blank : NumberText::Zero::Shown);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::UserRole:
        // UserRole gives the unformatted text, so handlers read ids and numbers exactly as stored.
        return rawText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Centred columns are centred both ways; the others are left-aligned and vertically
        // centred.
        return QVariant::fromValue(layout(index.column()).centred ? Qt::Alignment(Qt::AlignCenter)
                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section);
    if (role == Qt::SizeHintRole)
        return QSize(columnWidth(section), kRowHeight);
    return {};
}
