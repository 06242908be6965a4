#pragma once

#include "app/grids/GridModel.h"

// NameListModel: the kinds grid (Razdel) and the sections grid (a kind's
// PodRazdel_ table) of the settings page, and the list of unused products.
// All show two columns: the hidden id and the name, 210 wide (350 in the
// unused-products list).
class NameListModel : public GridModel
{
    Q_OBJECT
public:
    explicit NameListModel(const WorkingState &state, QObject *parent = nullptr, int nameWidth = 210);

    // The name in row `row` (column 1) and its id (column 0).
    QString name(int row) const { return rawText(row, 1); }
    QString id(int row) const { return rawText(row, 0); }
};
