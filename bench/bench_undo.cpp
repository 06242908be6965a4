// Undo on the large canteen: what recording a step adds to a typed weight, a
// tick and a whole-base recalculation (each with and without the history),
// and how long taking each back takes.
#include "LargeBaseBench.h"
#include "core/calc/CellEditing.h"
#include "core/calc/Recalculation.h"
#include "core/dishes/DishChoice.h"
#include "core/history/BaseHistory.h"
#include "core/store/TableNames.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

// A computed copy of the large base, its first section's first dish chosen.
struct Canteen
{
    explicit Canteen(bool withHistory) : copy(withHistory)
    {
        kind = copy.firstKind();
        section = copy.session.sections(kind).value(0);
        Recalculation(copy.session).runSteps(QStringLiteral("111101"), QString(), kind);
        dish = copy.session.tables()
                   .columnValues(TableName{TableNames::dishTable(kind, section)}, ColumnName{QStringLiteral("id")})
                   .value(0);
        DishChoice(copy.session).setChosen(kind, section, dish, true);
    }
    Session &session() { return copy.session; }
    // Types the one-portion weight of product 7 in the dish: 0,125 and 0,15 in turn.
    void typeWeight()
    {
        flip = !flip;
        const QString typed = flip ? QStringLiteral("0,125") : QStringLiteral("0,15");
        if (!CellEditing(copy.session).storeGramWeight(kind, section, dish, QStringLiteral("7"), shown, typed).stored)
            throw std::logic_error("the weight was not stored");
        shown = typed;
    }

    WorkingCopy copy;
    QString kind;
    QString section;
    QString dish;
    QString shown = QStringLiteral("?");
    bool flip = false;
};

void BM_TypedWeight(benchmark::State &state)
{
    Canteen canteen(state.range(0) != 0);
    for (auto _ : state)
        canteen.typeWeight();
}

void BM_Tick(benchmark::State &state)
{
    Canteen canteen(state.range(0) != 0);
    DishChoice choice(canteen.session());
    bool chosen = true;
    for (auto _ : state) {
        chosen = !chosen;
        benchmark::DoNotOptimize(choice.setChosen(canteen.kind, canteen.section, canteen.dish, chosen));
    }
}

// Ctrl+Z on a typed weight (each undone step is done again, untimed).
void BM_UndoTypedWeight(benchmark::State &state)
{
    Canteen canteen(true);
    canteen.typeWeight();
    BaseHistory history(canteen.session());
    for (auto _ : state) {
        if (!history.undo())
            throw std::logic_error("not undone");
        state.PauseTiming();
        history.redo();
        state.ResumeTiming();
    }
}

// The whole-base recalculation of a fresh copy, with and without its step.
void BM_WholeRecalc(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            WorkingCopy copy(state.range(0) != 0);
            state.ResumeTiming();
            Recalculation(copy.session).runSteps(QStringLiteral("111101"), QString());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

// Undoing the whole-base recalculation of a fresh copy.
void BM_UndoWholeRecalc(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            WorkingCopy copy;
            Recalculation(copy.session).runSteps(QStringLiteral("111101"), QString());
            BaseHistory history(copy.session);
            state.ResumeTiming();
            if (!history.undo())
                throw std::logic_error("not undone");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_TypedWeight)->Arg(0)->Arg(1)->ArgName("history")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tick)->Arg(0)->Arg(1)->ArgName("history")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoTypedWeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRecalc)->Arg(0)->Arg(1)->ArgName("history")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UndoWholeRecalc)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
