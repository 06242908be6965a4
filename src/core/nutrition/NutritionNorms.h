#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Daily needs of schoolchildren and the share of the day each meal should
// give, from SanPiN 2.3/2.4.3590-20 "Санитарно-эпидемиологические требования
// к организации общественного питания населения": the needs from Appendix 10,
// Table 1; the shares of energy and nutrients by meal from Appendix 10,
// Table 3, where the second supper of a round-the-clock stay (the meals of
// Appendix 12) gives 5 %. Every figure the nutrition check uses stands in the
// two tables below.
namespace NutritionNorms {

enum class Age { From7To11, From12 };
enum class Meal { NotChecked, Breakfast, SecondBreakfast, Lunch, AfternoonSnack, Supper, SecondSupper };

struct DailyNeed
{
    Age age;
    const char *text;
    double calories;      // kcal
    double proteins;      // g
    double fats;          // g
    double carbohydrates; // g
};

struct MealShare
{
    Meal meal;
    const char *text;
    int lowPercent; // share of the day's energy and nutrients, both ends inside the band
    int highPercent;
};

inline constexpr DailyNeed kDailyNeeds[] = {
    {Age::From7To11, "7–11 лет", 2350, 77, 79, 335},
    {Age::From12, "12 лет и старше", 2720, 90, 92, 383},
};

inline constexpr MealShare kMealShares[] = {
    {Meal::Breakfast, "завтрак", 20, 25},
    {Meal::SecondBreakfast, "второй завтрак", 5, 10},
    {Meal::Lunch, "обед", 30, 35},
    {Meal::AfternoonSnack, "полдник", 10, 15},
    {Meal::Supper, "ужин", 25, 30},
    {Meal::SecondSupper, "второй ужин", 5, 5},
    {Meal::NotChecked, "не проверять", 0, 0},
};

const DailyNeed &need(Age age);
const MealShare &share(Meal meal);

// The texts of the settings boxes, in table order; also what the base keeps.
QStringList ageTexts();
QStringList mealTexts();
// A stored text back; an unknown text gives nothing.
std::optional<Age> ageFromText(const QString &text);
std::optional<Meal> mealFromText(const QString &text);

} // namespace NutritionNorms
