// The paper forms of one kind of the large canteen: "Создать печатную форму"
// (recalculation "010101", M-11, eight menu-requisitions, the day menu and its
// workbook) against the same run's recalculation alone, and the calculation
// cards of a whole section of 60 dishes.
#include "LargeBaseBench.h"
#include "core/calc/Recalculation.h"
#include "core/documents/CalculationCards.h"
#include "core/documents/DayDocuments.h"
#include "core/documents/DocumentContext.h"
#include "core/documents/DocumentPaths.h"
#include "core/documents/MenuFragment.h"
#include "core/documents/MenuRequisition.h"
#include "core/documents/RequisitionInvoice.h"
#include "core/settings/SettingsEditor.h"
#include "core/store/GridLoader.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString kDay = QStringLiteral("05.03.2025");

// A copy whose prices with markup and weights of all portions are computed,
// as they are once the prices and weights have been typed; the documents'
// own recalculation then has dish prices and totals to store.
std::unique_ptr<WorkingCopy> typedCopy()
{
    auto copy = std::make_unique<WorkingCopy>();
    const QString kind = copy->firstKind();
    Recalculation(copy->session).runSteps(QStringLiteral("101000"), QString(), kind);
    copy->session.selectKind(kind);
    return copy;
}

template <typename Work> void onFreshCopies(benchmark::State &state, Work work)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = typedCopy();
        state.ResumeTiming();
        work(copy->session);
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
}

void BM_DayDocuments(benchmark::State &state)
{
    onFreshCopies(state, [](Session &session) { DayDocuments(session).write(kDay); });
}

void BM_DocumentsRecalculationAlone(benchmark::State &state)
{
    onFreshCopies(state, [](Session &session) {
        const QString kind = session.state().kind;
        Recalculation(session).runSteps(QStringLiteral("010101"), kind, kind);
    });
}

// The pieces of the run on a base already recalculated: where its time goes.
struct ComputedCopy
{
    std::unique_ptr<WorkingCopy> copy = typedCopy();
    Session &session = copy->session;
    QString kind = session.state().kind;
    ComputedCopy() { Recalculation(session).runSteps(QStringLiteral("010101"), kind, kind); }
    DocumentContext context() { return DocumentContext::of(session, kDay); }
    QueryResult requisition()
    {
        return GridLoader(session.db(), session.state())
            .requisition(SettingsEditor(session).storedSort(SortGrid::Requisition));
    }
};

void BM_RequisitionInvoice(benchmark::State &state)
{
    ComputedCopy c;
    for (auto _ : state)
        benchmark::DoNotOptimize(RequisitionInvoice::build(c.session, c.context(), c.requisition()));
}

void BM_EightMenuRequisitions(benchmark::State &state)
{
    ComputedCopy c;
    QStringList order;
    for (const QStringList &row : c.requisition().rows)
        order << row.at(0);
    for (auto _ : state)
        for (const QString &section : c.session.sections(c.kind))
            benchmark::DoNotOptimize(MenuRequisition::build(c.session, c.context(), section, order));
}

void BM_DayMenuAndWorkbook(benchmark::State &state)
{
    ComputedCopy c;
    QDir().mkpath(DocumentPaths::excelFolder(c.session.paths(), kDay));
    for (auto _ : state)
        benchmark::DoNotOptimize(MenuFragment::dayMenu(c.session, c.context(), QStringLiteral("\r"), 0));
}

void BM_CardsOfASection(benchmark::State &state)
{
    auto copy = typedCopy();
    Session &session = copy->session;
    Recalculation(session).runSteps(QStringLiteral("010101"), session.state().kind, session.state().kind);
    session.selectSection(session.sections(session.state().kind).value(0));
    CalculationCards cards(session);
    for (auto _ : state)
        if (cards.writeAllCards(kDay).size() != 60)
            state.SkipWithError("not every dish got its card");
}

BENCHMARK(BM_DayDocuments)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DocumentsRecalculationAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RequisitionInvoice)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EightMenuRequisitions)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DayMenuAndWorkbook)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CardsOfASection)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
