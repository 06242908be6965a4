#include "grids/NameListModel.h"

NameListModel::NameListModel(const WorkingState &state, QObject *parent)
    : GridModel(state, {GridColumn{0}, GridColumn{210}}, parent)
{
}
