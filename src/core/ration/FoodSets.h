#pragma once

#include "core/nutrition/NutritionNorms.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Average daily food sets for schoolchildren: net grams or millilitres (eggs:
// pieces) a child should get a day, from SanPiN 2.3/2.4.3590-20
// "Санитарно-эпидемиологические требования к организации общественного
// питания населения", Appendix 7 (7–11 years; 12 years and older), in the
// appendix's order. The ration control sheet of Appendix 13 compares what the
// children got against them. Where each figure comes from is in FoodSets.cpp.
namespace FoodSets {

// Which published text shows a group's figures.
enum class Source {
    Karelia,               // the 2021 regional act reproducing the table
    KareliaAndKrasnoyarsk, // both reproductions agree
    Krasnoyarsk,           // only the Krasnoyarsk norms of 2021
    NotFound,              // no reproduction seen shows the figure: no norm
};

struct FoodSet
{
    const char *text; // the group's name, also what a base keeps
    double from7To11;
    double from12;
    bool pieces; // counted in pieces (eggs), not grams
    Source source;
    const char *condition = nullptr; // what the appendix's row says beside its figure
};

int count();
const FoodSet &set(int group);

// What the group boxes show for a product that belongs to no group.
QString noGroupText();
QString text(int group);
// False for a group whose figure no source showed: it has no norm.
bool hasNorm(int group);
double norm(int group, NutritionNorms::Age age);
// The texts of the groups in table order.
QStringList texts();
// A stored text back to its group; an unknown text gives nothing.
std::optional<int> fromText(const QString &text);
// The group a product's name suggests, by whole words: "Кефир 2,5%" is
// кисломолочная продукция, "Филе куриное" птица, "Картофель сырой" картофель
// (not сыр); nothing when no rule fits. Only a suggestion: the user's stored
// group wins, and whoever uses a suggestion says so.
std::optional<int> recognise(const QString &productName);
// The row's condition as the sheet shows it under the row; empty when none.
QString condition(int group);

} // namespace FoodSets
