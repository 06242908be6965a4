/*
 * Looks up the norm tables by age or by meal, and converts between their enum values and the texts
 * shown in the settings boxes and kept in the base.
 */
#include "core/nutrition/NutritionNorms.h"

namespace NutritionNorms {

const DailyNeed &need(Age age)
{
    for (const DailyNeed &n : kDailyNeeds)
        if (n.age == age)
            return n;
    // An age missing from the table falls back to the first row, 7–11.
    return kDailyNeeds[0];
}

const MealShare &share(Meal meal)
{
    for (const MealShare &s : kMealShares)
        if (s.meal == meal)
            return s;
    // A meal missing from the table falls back to the last row, NotChecked with a 0–0 band.
    return kMealShares[std::size(kMealShares) - 1];
}

QStringList ageTexts()
{
    QStringList texts;
    for (const DailyNeed &n : kDailyNeeds)
        texts << QString::fromUtf8(n.text);
    return texts;
}

QStringList mealTexts()
{
    QStringList texts;
    for (const MealShare &s : kMealShares)
        texts << QString::fromUtf8(s.text);
    return texts;
}

std::optional<Age> ageFromText(const QString &text)
{
    // Ages must match exactly, while meals below match ignoring case, so a kind named "Обед"
    // matches "обед".
    for (const DailyNeed &n : kDailyNeeds)
        if (text == QString::fromUtf8(n.text))
            return n.age;
    return std::nullopt;
}

std::optional<Meal> mealFromText(const QString &text)
{
    for (const MealShare &s : kMealShares)
        if (text.compare(QString::fromUtf8(s.text), Qt::CaseInsensitive) == 0)
            return s.meal;
    return std::nullopt;
}

} // namespace NutritionNorms
