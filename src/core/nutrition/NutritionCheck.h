#pragma once

#include "KindMeals.h"

#include <QList>
#include <QString>

class Session;

// What one portion of each chosen dish of a kind gives, against the daily
// need of the kind's age group and the share of the day its meal should give.
struct KindNutrition
{
    QString kind;
    KindMeals::Setting setting;
    // Sums over the chosen dishes of every section; a text that is not a number counts 0.
    double calories = 0;
    double proteins = 0;
    double fats = 0;
    double carbohydrates = 0;

    // Percent of the daily need, rounded to one decimal for showing.
    double caloriesShare() const;
    double proteinsShare() const;
    double fatsShare() const;
    double carbohydratesShare() const;

    bool checked() const { return setting.meal != NutritionNorms::Meal::NotChecked; }
    // The energy share, as shown to one decimal, lies inside the meal's band,
    // both ends included.
    bool insideBand() const;
    // -1 below the band, 0 inside, 1 above (0 when not checked).
    int side() const;
    // "20–25" for the band of the meal.
    QString bandText() const;
    // The band told in words: the meal, the age, the percents and the kcal.
    QString bandHint() const;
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
