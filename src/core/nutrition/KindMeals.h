#pragma once

#include "core/nutrition/NutritionNorms.h"

#include <QString>

class Database;
class Session;

// Which meal each kind of menu is and for which age, kept per kind in the
// table NormaPitaniya of the open base (row id = the kind's id). A base made
// before the table existed gets it when a kind's meal is first stored;
// reading never changes the base.
class KindMeals
{
public:
    struct Setting
    {
        NutritionNorms::Meal meal = NutritionNorms::Meal::NotChecked;
        NutritionNorms::Age age = NutritionNorms::Age::From7To11;
    };

    static inline const QString kTable = QStringLiteral("NormaPitaniya");

    explicit KindMeals(Session &session) : m_session(session) {}

    // The stored setting of the kind; without one, a kind named like a meal
    // ("Завтрак", "Обед" …) is that meal for ages 7–11, any other is not checked.
    Setting of(const QString &kindId, const QString &kindName);
    // The same read from any base (a day's, for the ration sheet).
    static Setting of(Database &db, const QString &kindId, const QString &kindName);
    // Stores the kind's setting in one transaction.
    void store(const QString &kindId, const Setting &setting);

private:
    Session &m_session;
};
