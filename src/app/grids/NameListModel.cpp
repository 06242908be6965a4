/*
 * Lays out two columns: the id, hidden at width 0, and the name at nameWidth.
 */
#include "app/grids/NameListModel.h"

NameListModel::NameListModel(const WorkingState &state, QObject *parent, int nameWidth)
    : GridModel(state, {GridColumn{0}, GridColumn{nameWidth}}, parent)
{
}
