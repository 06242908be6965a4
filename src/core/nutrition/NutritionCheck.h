#pragma once

#include "core/nutrition/KindMeals.h"

#include <QList>
#include <QString>

class Session;

// The four figures a dish card gives and the check judges.
enum class Nutrient { Calories, Proteins, Fats, Carbohydrates };

// What one portion of each chosen dish of a kind gives, against the daily
// need of the kind's age group and the share of the day its meal should give.
// Energy and each nutrient are judged on their own against the meal's band.
struct KindNutrition
{
    static constexpr Nutrient kAll[] = {Nutrient::Calories, Nutrient::Proteins, Nutrient::Fats,
                                        Nutrient::Carbohydrates};

    QString kind;
    KindMeals::Setting setting;
    int dishes = 0; // chosen dishes
    // Sums over the chosen dishes of every section; a text that is not a number counts 0.
    double calories = 0;
    double proteins = 0;
    double fats = 0;
    double carbohydrates = 0;

    double amount(Nutrient n) const;
    // Percent of the daily need, rounded to one decimal for showing.
    double share(Nutrient n) const;
    double caloriesShare() const { return share(Nutrient::Calories); }
    double proteinsShare() const { return share(Nutrient::Proteins); }
    double fatsShare() const { return share(Nutrient::Fats); }
    double carbohydratesShare() const { return share(Nutrient::Carbohydrates); }

    bool checked() const { return setting.meal != NutritionNorms::Meal::NotChecked; }
    // Checked and with something chosen: only then is there a verdict.
    bool judged() const { return checked() && dishes > 0; }
    // -1 below the band, 0 inside, 1 above, the share as shown to one
    // decimal, both ends inside (0 when not judged).
    int side(Nutrient n = Nutrient::Calories) const;
    // Judged and the figure's share inside the band.
    bool insideBand(Nutrient n = Nutrient::Calories) const;
    // "20–25" for the band of the meal.
    QString bandText() const;
    // The band of one figure told in words: the meal, the age, the percents and the amounts.
    QString bandHint(Nutrient n = Nutrient::Calories) const;
    // "в норме", "нет блюд", "не проверяется", or the figures out of band:
    // "ниже нормы: ккал, Б; выше нормы: Ж".
    QString verdict() const;

    // "ккал", "Б", "Ж", "У" as the line and the table name them.
    static QString shortName(Nutrient n);
};

class NutritionCheck
{
public:
    explicit NutritionCheck(Session &session) : m_session(session) {}

    KindNutrition ofKind(const QString &kind);
    // Every kind in the order of the kinds list.
    QList<KindNutrition> allKinds();

    // One decimal, decimal comma: "20,0".
    static QString figure(double value);

private:
    Session &m_session;
};
