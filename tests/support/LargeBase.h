#pragma once

#include <QString>

class Session;

// A large canteen for benchmarks and tests, built through the core's own
// operations so that every tie between its tables holds. The same shape and
// seed always give the same base.
struct LargeBaseShape
{
    int kinds = 3;
    int sections = 8; // per kind
    int dishes = 60;  // per section
    int products = 800;
    int minIngredients = 8; // products with a weight in one dish
    int maxIngredients = 12;
    int chosenPercent = 25; // dishes chosen for the day
    quint32 seed = 20250305;
};

// The names the generator gives, so callers can pick kinds, sections and dishes.
namespace LargeBase {

QString kindName(int k);    // "Вид 1" …
QString sectionName(int s); // "Раздел 1" …
QString dishName(int d);    // "Блюдо 1" …

// Fills the open, empty base of `session` (one transaction). Prices, markups,
// weights and portions are set; nothing is computed yet (no recalculation ran).
void fill(Session &session, const LargeBaseShape &shape = {});
// startFolder/base/data.bcs: a new empty general base, then fill().
void create(const QString &startFolder, const LargeBaseShape &shape = {});

} // namespace LargeBase
