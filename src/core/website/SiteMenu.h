#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Session;

// One chosen dish as the website menu file lists it.
struct SiteMenuRow
{
    QString kind;         // "Прием пищи": the kind of menu
    QString sectionLabel; // the dish's "Раздел" label
    QString recipeNumber; // "Номер блюда"
    QString name;
    QString yield; // "Выход", free text
    QString price; // "Цена 1 п" rounded to the money decimals
    QString calories;
    QString proteins;
    QString fats;
    QString carbohydrates;
};

// What the website menu file of a day holds: the chosen dishes of every kind,
// kinds in the order of the kinds list, sections and dishes in table order.
// Kinds without a chosen dish are left out.
struct SiteMenu
{
    QString organization;
    QDate date;
    int moneyDecimals = 0;
    QList<SiteMenuRow> rows;

    // The open base's chosen dishes; `date` is the day the file is for.
    static SiteMenu read(Session &session, const QDate &date);
};
