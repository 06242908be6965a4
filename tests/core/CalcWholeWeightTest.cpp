#include "core/calc/WholeWeightSearch.h"
#include "core/store/NumberText.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using namespace WholeWeightSearch;

// The search must stop where the step-by-step walk stops, with the very same
// double, and fail where it fails.
void expectSameAsWalk(double w1, int n, const WalkResult &walked)
{
    const Result fast = search(w1, n);
    ASSERT_EQ(fast.found, walked.found) << "w1=" << w1 << " n=" << n;
    if (walked.found) {
        EXPECT_EQ(fast.weight, walked.weight) << "w1=" << w1 << " n=" << n;
    }
}

TEST(WholeWeightSearch, TheExampleOfTheCanteen)
{
    EXPECT_EQ(target(0.0153, 120), QStringLiteral("1,000"));
    const WalkResult walked = walk(0.0153, 120);
    ASSERT_TRUE(walked.found);
    EXPECT_EQ(NumberText::displayNumber(NumberText::fromDouble(walked.weight), 5), QStringLiteral("0,00833"));
    EXPECT_TRUE(reads(120 * walked.weight, QStringLiteral("1,000")));
    expectSameAsWalk(0.0153, 120, walked);
}

TEST(WholeWeightSearch, TargetIsTheIntegerPartWithThreeZeros)
{
    EXPECT_EQ(target(0.5, 3), QStringLiteral("1,000"));
    EXPECT_EQ(target(0.005, 120), QStringLiteral("0,000"));
    EXPECT_EQ(target(-0.005, 120), QStringLiteral("0,000")); // never "-0,000"
    EXPECT_EQ(target(-0.5, 3), QStringLiteral("-1,000"));
    EXPECT_EQ(target(12.34, 100), QStringLiteral("1234,000"));
}

// Generated cases whose walk ends within a bounded number of steps: small
// fractional parts (the walk's length grows with them), portions from 1 to
// 400 (from 100 on the first pass may jump over the target and the walk goes
// on with smaller steps), weights from 0 to 3.
TEST(WholeWeightSearch, AgreesWithTheWalkOnGeneratedCases)
{
    QRandomGenerator random(20250305);
    constexpr long long kMaxSteps = 40000;
    int compared = 0;
    int found = 0;
    int restarted = 0;
    for (int i = 0; i < 4000; ++i) {
        const int n = 1 + int(random.bounded(400));
        const double whole = double(random.bounded(3));
        const double fraction = random.generateDouble() * (i % 4 == 0 ? 0.2 : 0.02);
        // Weights as a cook types them: up to five decimals.
        const double w1 = NumberText::toDouble(NumberText::fromDouble(std::round((whole + fraction) * 1e5) / 1e5));
        if (w1 == 0 || target(w1, n) == QLatin1String("0,000"))
            continue;
        const WalkResult walked = walk(w1, n, kMaxSteps);
        if (!walked.finished)
            continue;
        ++compared;
        found += walked.found;
        restarted += walked.found &&
                     (walked.weight - std::trunc(w1)) * 1e5 != std::round((walked.weight - std::trunc(w1)) * 1e5);
        expectSameAsWalk(w1, n, walked);
    }
    EXPECT_GT(compared, 2500);
    EXPECT_GT(found, 2000);
    EXPECT_GT(restarted, 50); // found only with a smaller step
}

// Cases the walk takes long over or cannot solve, and odd signs.
TEST(WholeWeightSearch, AgreesWithTheWalkOnHardCases)
{
    struct Case
    {
        double w1;
        int n;
    };
    const Case cases[] = {
        {1.00049, 1000}, {0.0011, 999}, {2.5, 3},  {0.3333, 3},    {1.9999, 7},  {0.00101, 990},
        {-0.5, 3},       {-1.5, 3},     {0.5, -3}, {1.000003, -3}, {7.123, 401},
    };
    for (const Case &c : cases) {
        const WalkResult walked = walk(c.w1, c.n, 3'000'000);
        if (!walked.finished)
            continue;
        expectSameAsWalk(c.w1, c.n, walked);
    }
}

} // namespace
