#include "app/grids/GramModel.h"

namespace {
using Show = GridColumn::Show;
} // namespace

GramModel::GramModel(const WorkingState &state, QObject *parent)
    : GridModel(state,
                {
                    {0},                                  // id
                    {180},                                // Продукт
                    {90, false, Show::Money, true},       // Цена с наценкой
                    {90, true, Show::WeightOne, true},    // вес 1 порции
                    {90, true, Show::WeightMany, true},   // вес всех порций
                    {90, false, Show::WeightMany, false}, // Кол-во продуктов
                    {90, false, Show::Money, false},      // Сумма
                },
                parent)
{
}
