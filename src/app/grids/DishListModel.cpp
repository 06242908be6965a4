/*
 * Keeps the dish list's choice as the texts "1" or "0" in the Выбор column and shows it as a check
 * box, with a search highlight painted as the row background. View edits arrive through setData
 * with CheckStateRole, which writes the cell and emits choiceToggled only on a real change.
 * setChosen writes the cell without a signal, for handlers. The search text is stored lower-cased
 * and compared on every paint, and a change of it repaints the background of every cell.
 */
#include "app/grids/DishListModel.h"

#include <QBrush>

namespace {
using Show = GridColumn::Show;
// isChosen compares with this text only, so any other stored text in Выбор reads as not chosen.
const QString kChosen = QStringLiteral("1");
const QString kNotChosen = QStringLiteral("0");
} // namespace

DishListModel::DishListModel(const WorkingState &state, QObject *parent)
    : GridModel(state,
                {
                    {0},                           // id
                    {22, true},                    // Выбор: the check box
                    {215},                         // Название
                    {60, true, Show::Money, true}, // Цена 1 п
                    {60, true},                    // Порций
                    {60, true},                    // Выход
                    {0},
                    {0},
                    {0},
                    {0},
                    {0},
                    {0}, // Калорийность … У
                },
                parent)
{
}

bool DishListModel::isChosen(int row) const
{
    return rawText(row, Choice) == kChosen;
}

void DishListModel::setChosen(int row, bool chosen)
{
    setRawText(row, Choice, chosen ? kChosen : kNotChosen);
}

void DishListModel::setSearchText(const QString &text)
{
    m_search = text.toLower();
    // An empty model has no valid corner indexes, so no dataChanged is sent.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

bool DishListModel::isHighlighted(int row) const
{
    // Both sides are lower-cased, so a search for "суп" matches "Суп гороховый".
    return !m_search.isEmpty() && name(row).toLower().contains(m_search);
}

QVariant DishListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The Выбор column shows only the box. Its display text is empty, so the stored "1" or "0" is
    // not drawn beside it.
    if (index.column() == Choice) {
        if (role == Qt::CheckStateRole)
            return isChosen(index.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return {};
    }
    if (role == Qt::BackgroundRole)
        return index.column() != Choice && isHighlighted(index.row()) ? QVariant(QBrush(highlightColor())) : QVariant();
    return GridModel::data(index, role);
}

bool DishListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != Choice || role != Qt::CheckStateRole)
        return false;
    // A value equal to the current state returns true without emitting, so a repeated tick does
    // not reach the handler twice.
    const bool chosen = value.toInt() == Qt::Checked;
    if (chosen == isChosen(index.row()))
        return true;
    setChosen(index.row(), chosen);
    emit choiceToggled(index.row(), chosen);
    return true;
}

Qt::ItemFlags DishListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = GridModel::flags(index);
    // Only the Выбор column is user-checkable, and GridView's Space key looks for exactly this
    // flag.
    if (index.isValid() && index.column() == Choice)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
