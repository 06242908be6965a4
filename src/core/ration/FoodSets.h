#pragma once

#include "nutrition/NutritionNorms.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Average daily food sets for schoolchildren: net grams (eggs: pieces) a
// child should get a day, from SanPiN 2.3/2.4.3590-20 "Санитарно-
// эпидемиологические требования к организации общественного питания
// населения", Appendix 7 (7–11 years; 12 years and older). The ration
// control sheet of Appendix 13 compares what the children got against them.
namespace FoodSets {

struct FoodSet
{
    const char *text; // the group's name, also what a base keeps
    double from7To11;
    double from12;
    bool pieces; // counted in pieces (eggs), not grams
};

inline constexpr FoodSet kFoodSets[] = {
    {"Молоко", 300, 300, false},
    {"Кисломолочная продукция", 150, 180, false},
    {"Творог", 50, 60, false},
    {"Сметана", 10, 10, false},
    {"Сыр", 12, 12, false},
    {"Мясо", 95, 105, false},
    {"Птица", 35, 40, false},
    {"Рыба", 58, 77, false},
    {"Яйцо, шт", 1, 1, true},
    {"Картофель", 187, 187, false},
    {"Овощи", 280, 320, false},
    {"Фрукты", 185, 185, false},
    {"Сухофрукты", 15, 20, false},
    {"Соки", 200, 200, false},
    {"Хлеб ржаной", 80, 120, false},
    {"Хлеб пшеничный", 150, 200, false},
    {"Крупы, бобовые", 45, 50, false},
    {"Макаронные изделия", 15, 20, false},
    {"Мука", 15, 20, false},
    {"Масло сливочное", 30, 35, false},
    {"Масло растительное", 15, 18, false},
    {"Сахар", 40, 45, false},
    {"Кондитерские изделия", 10, 15, false},
    {"Соль", 5, 7, false},
};
inline constexpr int kCount = int(std::size(kFoodSets));

// The set may be met over the period with deviations within ±5 %
// (SanPiN 2.3/2.4.3590-20, item 8.1.2 and Appendix 13).
inline constexpr double kAllowancePercent = 5;

// What the group boxes show for a product that belongs to no group.
QString noGroupText();
QString text(int group);
double norm(int group, NutritionNorms::Age age);
// The texts of the groups in table order.
QStringList texts();
// A stored text back to its group; an unknown text gives nothing.
std::optional<int> fromText(const QString &text);
// The group a product's name says it belongs to: "Кефир 2,5%" is
// кисломолочная продукция, "Филе куриное" птица; nothing when no rule fits.
std::optional<int> recognise(const QString &productName);
// The share of the day's energy the meals give, as a fraction: the middle of
// each meal's band (Appendix 10), at most the whole day.
double dayShare(const QList<NutritionNorms::Meal> &meals);

} // namespace FoodSets
