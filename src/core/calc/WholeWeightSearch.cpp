#include "core/calc/WholeWeightSearch.h"

#include "core/calc/CellNumbers.h"
#include "core/store/NumberText.h"

#include <cmath>
#include <optional>

namespace WholeWeightSearch {

namespace {

constexpr double kFirstStep = 0.00001;
constexpr double kLastStep = 0.00000001;
// Below zero the walk is followed one addition at a time; a walk that needs
// more than this many there would never end (negative weights or portions).
constexpr long long kLiteralStepLimit = 10'000'000;

QString shown(double x)
{
    return NumberText::displayNumber(CellNumbers::write(x), 3);
}

// The integer K that T names, and whether x clearly lies below, inside or
// above the values that show as K with 3 decimals. Near the two boundaries
// (K ∓ 0,0005) the text itself decides.
class Window
{
public:
    explicit Window(const QString &target) : m_target(target), m_k(NumberText::toDouble(target)) {}

    // shown(x) reads T.
    bool reads(double x) const
    {
        const int where = place(x);
        return where == 0 ? shown(x) == m_target : where == 2;
    }
    // shown(x) reads K or more.
    bool atLeast(double x) const
    {
        const int where = place(x);
        return where == 0 ? NumberText::toDouble(shown(x)) >= m_k : where >= 2;
    }
    // shown(x) reads K or less.
    bool atMost(double x) const
    {
        const int where = place(x);
        return where == 0 ? NumberText::toDouble(shown(x)) <= m_k : where <= 2;
    }

private:
    // 1 clearly below, 2 clearly inside, 3 clearly above, 0 near a boundary.
    int place(double x) const
    {
        const double lo = m_k - 0.0005;
        const double hi = m_k + 0.0005;
        const double margin = 1e-9 * std::max(1.0, std::fabs(m_k));
        if (std::fabs(x - lo) <= margin || std::fabs(x - hi) <= margin)
            return 0;
        return x < lo ? 1 : (x < hi ? 2 : 3);
    }

    QString m_target;
    double m_k;
};

// The walk's positions m_j = m_(j-1) + s (in floating point) from `start`:
// the first j ≥ 1 for which `stop` holds, which must be monotone along them.
// Empty when the positions stop growing first (the walk would never end).
template <class Stop> std::optional<double> firstStop(double start, double s, const Stop &stop)
{
    double m = start;
    long long literalSteps = 0;
    for (;;) {
        const double next = m + s;
        if (next == m || ++literalSteps > kLiteralStepLimit)
            return std::nullopt;
        if (stop(next))
            return next;
        const bool inBinade = m > 0 && std::isnormal(m) && std::ilogb(m) == std::ilogb(next);
        m = next;
        if (!inBinade)
            continue;
        // m came from an addition inside its binade, so every further addition
        // that stays inside adds the same d (a tie on the grid has already
        // been rounded to the even neighbour, which keeps it even).
        const int e = std::ilogb(m);
        const double limit = std::ldexp(1.0, e + 1);
        const double unit = std::ldexp(1.0, e - 52);
        const double after = m + s;
        if (after >= limit)
            continue;
        const double d = after - m;
        const long long room = (long long)((limit - m) / unit); // exact: both on the grid
        const long long units = (long long)(d / unit);
        const long long last = (room - 1) / units; // m + last·d ≤ limit − unit
        if (last < 2)
            continue;
        auto at = [&](long long i) { return m + double(i) * d; }; // exact on the grid
        if (!stop(at(last))) {
            m = at(last);
            continue;
        }
        long long lo = 1;
        long long hi = last;
        while (lo < hi) {
            const long long mid = lo + (hi - lo) / 2;
            if (stop(at(mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        return at(lo);
    }
}

enum class Phase { Found, Restart, Endless };

struct PhaseResult
{
    Phase phase;
    double weight = 0;
};

// One pass of the walk with step s from `start`, after `start` itself failed.
PhaseResult phase(double start, double s, int n, double c, const Window &window)
{
    const double portions = n;
    if (n > 0) {
        // n·m grows with m: the pass ends at the first position past c or
        // showing K or more; it succeeds only if that position shows T.
        const auto stopAt = firstStop(start, s, [&](double m) {
            const double x = portions * m;
            return x > c || window.atLeast(x);
        });
        if (!stopAt)
            return {Phase::Endless};
        const double x = portions * *stopAt;
        if (x <= c && window.reads(x))
            return {Phase::Found, *stopAt};
        return {Phase::Restart};
    }
    // n·m falls as m grows: either the first position is already past c, or
    // none ever is and the walk goes on until it shows T (or forever).
    const double first = start + s;
    if (first == start)
        return {Phase::Endless};
    if (portions * first > c)
        return {Phase::Restart};
    const auto stopAt = firstStop(start, s, [&](double m) { return window.atMost(portions * m); });
    if (stopAt && window.reads(portions * *stopAt))
        return {Phase::Found, *stopAt};
    return {Phase::Endless};
}

} // namespace

QString target(double w1, int n)
{
    // + 0.0 turns a negative zero into zero.
    return QString::number(std::trunc(w1 * n) + 0.0, 'f', 0) + QStringLiteral(",000");
}

bool reads(double x, const QString &target)
{
    return shown(x) == target;
}

Result search(double w1, int n)
{
    const QString t = target(w1, n);
    const Window window(t);
    const double c = w1 * n;
    const double start = std::trunc(w1);
    if (window.reads(double(n) * start))
        return {true, start};
    for (double step = kFirstStep; !(step <= kLastStep); step = step / 10) {
        const PhaseResult r = phase(start, step, n, c, window);
        if (r.phase == Phase::Found)
            return {true, r.weight};
        if (r.phase == Phase::Endless)
            return {};
    }
    return {};
}

WalkResult walk(double w1, int n, long long maxSteps)
{
    const QString t = target(w1, n);
    const double c = w1 * n;
    const double start = std::trunc(w1);
    double m = start;
    double step = kFirstStep;
    WalkResult result;
    for (;;) {
        if (reads(n * m, t)) {
            result.found = true;
            result.weight = m;
            return result;
        }
        if (step <= kLastStep)
            return result;
        if (maxSteps > 0 && result.steps >= maxSteps) {
            result.finished = false;
            return result;
        }
        ++result.steps;
        m = m + step;
        if (n * m > c) {
            m = start;
            step = step / 10;
        }
    }
}

} // namespace WholeWeightSearch
