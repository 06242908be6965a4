#pragma once

#include "nutrition/NutritionNorms.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Session;
class SiteLabels;

// One chosen dish as the website menu file lists it. Figures are number
// texts, or empty where the card holds no number.
struct SiteMenuRow
{
    QString sectionLabel; // "Раздел": the template label of the card's text, else the text itself
    QString recipeNumber; // "Номер блюда"
    QString name;
    QString yield; // "Выход", free text
    QString price; // "Цена 1 п" rounded to the money decimals
    QString calories;
    QString proteins;
    QString fats;
    QString carbohydrates;
};

// The dish card `dish` (a row of a dish table) as the website files list it;
// a card text without a template label stands as it is and is added to
// `unlabelled`.
SiteMenuRow siteMenuRow(const QStringList &dish, int moneyDecimals, SiteLabels &labels, QStringList &unlabelled);

// The meals of the template, in its order, with the names the files give them.
struct TemplateMeal
{
    NutritionNorms::Meal meal;
    const char *name;
};
const QList<TemplateMeal> &templateMeals();

// One meal of the template ("Завтрак", "Завтрак 2", "Обед" …) and its dishes.
struct SiteMeal
{
    QString name;
    QList<SiteMenuRow> rows;
};

// What the website menu file of a day holds. Each kind goes under the meal
// its nutrition setting names; meals stand in the template's order, kinds of
// one meal in the order of the kinds list, sections and dishes in table
// order. Kinds set to "не проверять" and meals without a chosen dish are
// left out.
struct SiteMenu
{
    QString organization;
    QString branch; // "Отд./корп"
    QDate date;
    int moneyDecimals = 0;
    QList<SiteMeal> meals;
    QStringList unlabelled; // card texts with no label, written as they stand
    QStringList leftOut;    // kinds with chosen dishes that no meal takes

    bool isEmpty() const { return meals.isEmpty(); }

    // The open base's chosen dishes; `date` is the day the file is for.
    static SiteMenu read(Session &session, const QDate &date);
};
