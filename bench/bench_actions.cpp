// The commonest window actions on the large canteen, their core work only:
// ticking a dish, storing a one-portion weight, loading a section's dishes.
#include "LargeBaseBench.h"
#include "core/calc/Calculations.h"
#include "core/calc/CellEditing.h"
#include "core/calc/Recalculation.h"
#include "core/dishes/DishChoice.h"
#include "core/store/GridLoader.h"
#include "core/store/TableNames.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

// A computed copy of the large base with its first kind and section current,
// as the window has it after opening the base.
struct OpenCanteen
{
    OpenCanteen()
    {
        kind = copy.firstKind();
        section = copy.session.sections(kind).value(0);
        Recalculation(copy.session).runSteps(QStringLiteral("111101"), QString(), kind);
        copy.session.selectKind(kind);
        copy.session.selectSection(section);
        dishIds = copy.session.tables().columnValues(TableName{TableNames::dishTable(kind, section)},
                                                     ColumnName{QStringLiteral("id")});
        if (dishIds.size() < 2)
            throw std::runtime_error("the large base has no dishes");
    }
    Session &session() { return copy.session; }

    WorkingCopy copy;
    QString kind;
    QString section;
    QStringList dishIds;
};

// The dish's choice is stored, the day's cost and the
// section's quantities and sums follow.
void BM_TickDish(benchmark::State &state)
{
    OpenCanteen canteen;
    DishChoice choice(canteen.session());
    bool chosen = false;
    for (auto _ : state) {
        chosen = !chosen;
        benchmark::DoNotOptimize(choice.setChosen(canteen.kind, canteen.section, canteen.dishIds.at(1), chosen));
    }
}

// Enter in the grammage grid of a chosen dish: the weight is stored, its
// weight of all portions, the dish's price and the section's totals follow.
void BM_StoreGramWeight(benchmark::State &state)
{
    OpenCanteen canteen;
    const QString dish = canteen.dishIds.at(0);
    DishChoice(canteen.session()).setChosen(canteen.kind, canteen.section, dish, true);
    CellEditing editing(canteen.session());
    const QString product = QStringLiteral("7");
    QString shown = canteen.session().tables().readCell(TableName{TableNames::gramTable(canteen.kind, canteen.section)},
                                                        ColumnName{TableNames::dishColumn(dish, 1)}, product);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const QString typed = flip ? QStringLiteral("0,125") : QStringLiteral("0,15");
        const CellEditResult result =
            editing.storeGramWeight(canteen.kind, canteen.section, dish, product, shown, typed);
        if (!result.stored)
            throw std::logic_error("the weight was not stored");
        shown = typed;
    }
}

// Opening the section on the dish page: every dish's price, the dish rows,
// the day's cost and the first dish's grammage rows.
void BM_LoadSection(benchmark::State &state)
{
    OpenCanteen canteen;
    Session &session = canteen.session();
    const GridSort noSort{QStringLiteral("Нет"), SortDirection::None};
    for (auto _ : state) {
        const QString dishTable = TableNames::dishTable(canteen.kind, canteen.section);
        benchmark::DoNotOptimize(session.tables().rowCount(TableName{dishTable}));
        Calculations calc(session);
        calc.computeDishPrices(canteen.kind, canteen.section);
        const QueryResult dishes = GridLoader(session.db(), session.state()).dishes();
        benchmark::DoNotOptimize(calc.total(dishTable, QStringLiteral("Цена 1 п"), TotalOver::ChosenDishes));
        session.state().dishId = dishes.rows.value(0).value(0);
        const QueryResult gram = GridLoader(session.db(), session.state()).gram(noSort);
        if (dishes.rows.size() != canteen.dishIds.size() || gram.rows.isEmpty())
            throw std::logic_error("the section did not load");
    }
}

BENCHMARK(BM_TickDish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreGramWeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSection)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
