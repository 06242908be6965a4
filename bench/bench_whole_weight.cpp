// "Целое кол-во продуктов": the closed-form search against the step-by-step
// walk that defines it, on the same fixed cases.
#include "core/calc/WholeWeightSearch.h"

#include <array>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

struct Case
{
    double w1;
    int n;
};

// The canteen's example first; the others take the walk from a few
// thousand to a few hundred thousand steps, some through smaller steps.
constexpr std::array<Case, 6> kCases = {
    {{0.0153, 120}, {0.0242, 90}, {1.9999, 7}, {2.5, 3}, {0.0011, 999}, {7.123, 401}}};

void BM_Search(benchmark::State &state)
{
    const Case c = kCases.at(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(WholeWeightSearch::search(c.w1, c.n));
}

void BM_Walk(benchmark::State &state)
{
    const Case c = kCases.at(state.range(0));
    long long steps = 0;
    for (auto _ : state) {
        const WholeWeightSearch::WalkResult walked = WholeWeightSearch::walk(c.w1, c.n);
        steps = walked.steps;
        benchmark::DoNotOptimize(walked);
    }
    if (WholeWeightSearch::search(c.w1, c.n).weight != WholeWeightSearch::walk(c.w1, c.n).weight)
        throw std::logic_error("the search and the walk disagree");
    state.counters["steps"] = double(steps);
}

BENCHMARK(BM_Search)->DenseRange(0, int(kCases.size()) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Walk)->DenseRange(0, int(kCases.size()) - 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
