#pragma once

#include "core/nutrition/NutritionNorms.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class Session;

// One line of the ration control sheet: a group of the daily food sets, or a
// product that belongs to no group.
struct RationRow
{
    QString name;
    std::optional<int> group; // none: a product without a group, no norm
    bool pieces = false;      // counted in pieces (eggs), not grams or millilitres
    QList<double> days;       // net grams (ml, pieces) a child got, per day of the sheet
    double average = 0;
    double norm = 0;      // meaningful only with hasNorm()
    double deviation = 0; // percent of the norm, rounded to one decimal
    double allowance = 5; // percent either way the sheet allows
    QString condition;    // the appendix row's condition, shown under the row

    // A group whose figure a source shows; a product without a group and a
    // group without a known figure have none.
    bool hasNorm() const;
    // A group of the appendix whose figure no source showed.
    bool normNotFound() const { return group.has_value() && !hasNorm(); }
    // Beyond the allowance, judged on the deviation as shown.
    bool flagged() const;
};

// "Ведомость контроля за рационом питания" (SanPiN 2.3/2.4.3590-20,
// Appendix 13) over a period, from the day menus kept: what a child of the
// age group got of each group of foods each day, the average, the norm of
// the meals served and the deviation.
struct RationSheet
{
    QDate from;
    QDate to;
    NutritionNorms::Age age = NutritionNorms::Age::From7To11;
    QList<QDate> days;                 // days with a day menu serving the age group
    QList<NutritionNorms::Meal> meals; // meals served on any of them, in table order
    QList<double> mealPercents;        // each meal's share of the day in percent
    double dayShare = 1;               // the meals' share of the day's energy
    double allowancePercent = 5;       // the deviation allowed either way
    QList<RationRow> rows;
    // Products served whose unit is not kg, g, l, ml or pieces (or does not
    // fit their group's measure), as "name (unit)": left out of the figures.
    QStringList notCounted;
    // Products served whose group only their name suggests (nobody confirmed
    // it): group → product names. Counted in that group, and said so.
    QMap<int, QStringList> groupsFromNames;
    // Days left out of the sheet because a meal has dishes chosen but no
    // portions: "05.03.2025: «Завтрак» (завтрак)".
    QStringList daysWithoutPortions;
    // Kinds with dishes chosen that are no meal of the checks ("не проверять").
    QStringList kindsNotMeals;

    QString mealsText() const;
    // "завтрак 22,5 %, обед 32,5 %"
    QString mealSharesText() const;
    QString ageText() const;
    // Grams to one decimal, pieces to two, with a decimal comma.
    static QString figure(double value, bool pieces);
    static QString deviationText(double deviation);
    // What the norm cell shows for a group whose figure no source showed.
    static QString normNotFoundText();
    // What the sheet tells under the table and in its message about the
    // groups taken from names, the days left out and the kinds not counted.
    QStringList notes() const;
};

class RationSheetBuilder
{
public:
    explicit RationSheetBuilder(Session &session) : m_session(session) {}

    // The sheet over the day menus from `from` to `to`, worked out from the
    // dishes chosen on each day; the bases are only read. Tells the user why
    // and gives nothing when no day of the period has a menu serving the age
    // group, and names the products left out for their unit. Engine failures
    // throw StoreError.
    std::optional<RationSheet> build(const QDate &from, const QDate &to, NutritionNorms::Age age);

private:
    Session &m_session;
};
