#pragma once

#include "app/grids/GridModel.h"

// RequisitionModel: the requisition grid, the ten columns GridLoader gives for
// "Nakladnaya": id (hidden), №, Материальные ценности, Единицы измерения and
// the current kind's Затребовано, Отпущено (quantities), Цена, Сумма (money),
// НомерКарт, Наценка (whole numbers); the six kind columns are centred and
// show a zero as an empty cell.
class RequisitionModel : public GridModel
{
    Q_OBJECT
public:
    explicit RequisitionModel(const WorkingState &state, QObject *parent = nullptr);

    // Column indexes the handlers read and write.
    enum Column { Id = 0, Number, Name, Unit, Requested, Issued, Price, Sum, CardNumber, Markup };
};
