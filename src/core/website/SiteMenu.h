#pragma once

#include "core/nutrition/NutritionNorms.h"
#include "core/website/SiteMenuNotes.h"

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
    QString yield; // "Выход, г": the grams the card's yield gives, a number text; empty when it gives none
    QString price; // "Цена 1 п" rounded to the money decimals
    QString calories;
    QString proteins;
    QString fats;
    QString carbohydrates;
};

// The dish card `dish` (a row of a dish table) as the website files list it;
// a card text without a template label stands as it is, a yield that gives no
// grams is left empty, and both are noted in `notes`.
SiteMenuRow siteMenuRow(const QStringList &dish, int moneyDecimals, SiteLabels &labels, SiteMenuNotes &notes);

// The suffix of an age category's files: "sm" for 7–11, "ss" for 12 and older.
QString ageSuffix(NutritionNorms::Age age);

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

// What the website menu file of a day holds for one age category: the kinds
// its nutrition setting gives that age. Each kind goes under the meal its
// setting names; meals stand in the template's order, kinds of one meal in
// the order of the kinds list, sections and dishes in table order. Kinds set
// to "не проверять" and meals without a chosen dish are left out.
struct SiteMenu
{
    QString organization;
    QString branch; // "Отд./корп"
    QDate date;
    int moneyDecimals = 0;
    NutritionNorms::Age age = NutritionNorms::Age::From7To11;
    QList<SiteMeal> meals;

    bool isEmpty() const { return meals.isEmpty(); }
    // YYYY-MM-DD-sm.xlsx for the younger pupils, YYYY-MM-DD-ss.xlsx for the older.
    static QString fileName(const QDate &date, NutritionNorms::Age age);
    QString fileName() const { return fileName(date, age); }

    // The open base's chosen dishes, one menu per age category that has any,
    // the younger first; `date` is the day the files are for. What the files
    // cannot take as it is goes into `notes`.
    static QList<SiteMenu> read(Session &session, const QDate &date, SiteMenuNotes &notes);
};
