#pragma once

#include "core/nutrition/NutritionNorms.h"
#include "core/website/SiteMenu.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Session;

// "Типовое примерное меню приготавливаемых блюд" of one age group: every kept
// cycle day with its meals, each meal's dishes as the dish cards of the open
// (general) base give them, the way the daily website file lists them.
struct TypicalMenu
{
    struct Day
    {
        int number = 0;
        QList<SiteMeal> meals;
    };

    NutritionNorms::Age age = NutritionNorms::Age::From7To11;
    QString organization;
    QString position; // "Утвердил": the head's position and name from the first kind's signatures
    QString person;
    QDate approved;
    int week = 5;
    int moneyDecimals = 0;
    QList<Day> days;
    SiteMenuNotes notes; // what the file could not take as it is: card texts, yields, dishes not found

    bool hasDishes() const;
    // The week and the day within it of cycle day `number`.
    int weekOf(int number) const { return (number - 1) / week + 1; }
    int weekdayOf(int number) const { return (number - 1) % week + 1; }
    // The file name for `year`: tmYYYY-sm.xlsx (7–11), tmYYYY-ss.xlsx (12 and older).
    QString fileName(int year) const;
    // The age group as the file's heading gives it.
    QString ageText() const;

    // One menu per age group, cycle days 1 … `length`, from the open base;
    // kinds whose meal is "не проверять" are left out.
    static QList<TypicalMenu> read(Session &session, int length, int week, const QDate &approved);
};
