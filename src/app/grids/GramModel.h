#pragma once

#include "app/grids/GridModel.h"

// GramModel: the grammage grid of the selected dish, the seven columns
// GridLoader gives for a "GB_R_…" table: id (hidden), Продукт, Цена с наценкой
// (money, zero blank), the dish's weight of one portion (weightOneDecimals, zero
// blank, centred) and of all portions (weightAllDecimals, zero blank, centred),
// Кол-во продуктов (weightAllDecimals, zero shown) and Сумма (money, zero shown).
class GramModel : public GridModel
{
    Q_OBJECT
public:
    explicit GramModel(const WorkingState &state, QObject *parent = nullptr);

    enum Column { Id = 0, Product, PriceWithMarkup, WeightOnePortion, WeightAllPortions, Quantity, Sum };
};
