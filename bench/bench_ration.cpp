// The ration control sheet over 30 day menus of the large canteen: every day
// a copy of the computed base, its three kinds breakfast, lunch and
// afternoon snack for 7–11, so each day reads three kinds' requisitions.
#include "LargeBaseBench.h"
#include "core/calc/Recalculation.h"
#include "core/menu/MenuStructure.h"
#include "core/nutrition/KindMeals.h"
#include "core/ration/RationFiles.h"
#include "core/ration/RationSheet.h"
#include "core/store/Paths.h"

#include <benchmark/benchmark.h>

namespace {

const QDate kFirst(2025, 3, 3);
constexpr int kDays = 30;

// A start folder with 30 day menus on consecutive days.
WorkingCopy &thirtyDays()
{
    static WorkingCopy copy;
    static const bool made = [] {
        Session &session = copy.session;
        using NutritionNorms::Meal;
        const Meal meals[] = {Meal::Breakfast, Meal::Lunch, Meal::AfternoonSnack};
        const QStringList kinds = session.kinds();
        for (int k = 0; k < kinds.size(); ++k) {
            Recalculation(session).runSteps(QStringLiteral("111101"), kinds.at(k), kinds.at(k));
            KindMeals(session).store(MenuStructure(session).kindId(kinds.at(k)), {meals[k % 3], {}});
        }
        for (int d = 0; d < kDays; ++d) {
            const QString day = Paths::dateText(kFirst.addDays(d));
            QDir().mkpath(session.paths().dayFolder(day));
            session.db().backupTo(session.paths().dayBase(day));
        }
        return true;
    }();
    (void)made;
    return copy;
}

void BM_RationSheet30Days(benchmark::State &state)
{
    Session &session = thirtyDays().session;
    for (auto _ : state) {
        const std::optional<RationSheet> sheet =
            RationSheetBuilder(session).build(kFirst, kFirst.addDays(kDays - 1), NutritionNorms::Age::From7To11);
        if (!sheet || sheet->days.size() != kDays)
            state.SkipWithError("no sheet");
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_RationSheet30Days)->Unit(benchmark::kMillisecond);

void BM_RationSheet30DaysWithFiles(benchmark::State &state)
{
    Session &session = thirtyDays().session;
    for (auto _ : state) {
        const std::optional<RationSheet> sheet =
            RationSheetBuilder(session).build(kFirst, kFirst.addDays(kDays - 1), NutritionNorms::Age::From7To11);
        if (!sheet)
            state.SkipWithError("no sheet");
        else
            RationFiles(session).write(*sheet);
    }
}
BENCHMARK(BM_RationSheet30DaysWithFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
