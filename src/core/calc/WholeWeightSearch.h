#pragma once

#include <QString>

// The search behind "Целое кол-во продуктов": the one-portion weight m for
// which n portions, shown with 3 decimals, read the whole number T.
//
// The search is defined as a walk: from the integer part of w1, m grows by
// 0,00001 while n × m stays within w1 × n; when it passes it, m starts again
// with a step ten times smaller, until the step is no longer above 0,00000001.
// walk() is that definition, step by step. search() gives exactly the same
// weight and outcome without visiting every step: m advances by repeated
// floating-point addition, and inside one binary exponent range every addition
// adds the same amount, so the walk's positions there are known in closed form
// and the first position that stops the walk is found by bisection.
namespace WholeWeightSearch {

// T: the integer part of w1 × n followed by ",000".
QString target(double w1, int n);
// Whether the quantity x, formatted with 3 decimals, reads `target`.
bool reads(double x, const QString &target);

struct Result
{
    bool found = false;
    double weight = 0; // m, when found
};
// T must not be "0,000": the command refuses that before searching.
Result search(double w1, int n);

struct WalkResult
{
    bool found = false;
    bool finished = true; // false when maxSteps ran out first
    double weight = 0;
    long long steps = 0;
};
// The walk itself; maxSteps > 0 stops it unfinished after that many steps.
WalkResult walk(double w1, int n, long long maxSteps = 0);

} // namespace WholeWeightSearch
