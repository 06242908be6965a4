#pragma once

#include "grids/GridModel.h"

// NameListModel: the kinds grid (Razdel) and the sections grid (a kind's
// PodRazdel_ table) of the settings page. Both show the same two columns:
// the hidden id and the name, 210 wide.
class NameListModel : public GridModel
{
    Q_OBJECT
public:
    explicit NameListModel(const WorkingState &state, QObject *parent = nullptr);

    // The name in row `row` (column 1) and its id (column 0).
    QString name(int row) const { return rawText(row, 1); }
    QString id(int row) const { return rawText(row, 0); }
};
