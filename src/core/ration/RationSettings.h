#pragma once

#include "core/nutrition/NutritionNorms.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

class Database;

// The canteen's choices for the ration control sheet, kept in the general
// base in the table RationSettings (one row a setting), made when first
// stored: the allowed deviation, and the share of the day's food set each
// meal takes for the norm. Both are the program's own defaults until the
// user sets them: no published text seen fixes either figure for this sheet.
class RationSettings
{
public:
    static inline const QString kTable = QStringLiteral("RationSettings");
    // The program's defaults: ±5 %, and the middle of each meal's band of
    // the day's energy (breakfast 20–25 % gives 22,5 %).
    static constexpr double kDefaultAllowancePercent = 5;

    struct Choice
    {
        double allowancePercent = kDefaultAllowancePercent;
        QMap<NutritionNorms::Meal, double> mealPercents; // every meal but "не проверять"
        double mealPercent(NutritionNorms::Meal meal) const;
        // The meals' share of the day as a fraction, at most the whole day.
        double dayShare(const QList<NutritionNorms::Meal> &meals) const;
    };

    explicit RationSettings(Database &db) : m_db(db) {}

    // Every choice, stored or default; reading never changes the base.
    Choice choice();
    // Stores the whole choice in one transaction; a figure equal to the
    // default is not kept, so it follows the program's default.
    void store(const Choice &choice);

    // A typed percent: a number from 0 to 100 (a decimal comma or point).
    static std::optional<double> parsePercent(const QString &text);
    static double defaultMealPercent(NutritionNorms::Meal meal);
    // The meals a share can be set for, in table order.
    static QList<NutritionNorms::Meal> meals();

private:
    std::optional<double> stored(const QString &key);
    Database &m_db;
};
