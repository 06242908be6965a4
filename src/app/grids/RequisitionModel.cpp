/*
 * Gives GridModel the ten-column requisition layout; all display and storage behaviour comes from
 * GridModel.
 */
#include "app/grids/RequisitionModel.h"

namespace {
using Show = GridColumn::Show;
} // namespace

// The №, name and unit columns are shown as stored, the unit centred. The last six are formatted
// as numbers and show a zero as an empty cell, so a Наценка of "0" appears blank.
RequisitionModel::RequisitionModel(const WorkingState &state, QObject *parent)
    : GridModel(state,
                {
                    {0},                                // id
                    {90},                               // №
                    {200},                              // Материальные ценности
                    {90, true},                         // Единицы измерения
                    {90, true, Show::WeightMany, true}, // Затребовано
                    {90, true, Show::WeightMany, true}, // Отпущено
                    {90, true, Show::Money, true},      // Цена
                    {90, true, Show::Money, true},      // Сумма
                    {90, true, Show::Whole, true},      // НомерКарт
                    {90, true, Show::Whole, true},      // Наценка
                },
                parent)
{
}
