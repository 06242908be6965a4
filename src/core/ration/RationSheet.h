#pragma once

#include "nutrition/NutritionNorms.h"

#include <QDate>
#include <QList>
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
    QList<double> days;       // net grams (eggs: pieces) a child got, per day of the sheet
    double average = 0;
    double norm = 0;
    double deviation = 0; // percent of the norm, rounded to one decimal

    bool hasNorm() const { return group.has_value(); }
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
    double dayShare = 1;               // the meals' share of the day's energy
    QList<RationRow> rows;

    QString mealsText() const;
    QString ageText() const;
    // Grams to one decimal, pieces to two, with a decimal comma.
    static QString figure(double value, bool pieces);
    static QString deviationText(double deviation);
};

class RationSheetBuilder
{
public:
    explicit RationSheetBuilder(Session &session) : m_session(session) {}

    // The sheet over the day menus from `from` to `to`. Tells the user why
    // and gives nothing when no day of the period has a menu serving the age
    // group. Engine failures throw StoreError.
    std::optional<RationSheet> build(const QDate &from, const QDate &to, NutritionNorms::Age age);

private:
    Session &m_session;
};
