#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The meal calendar's rules, apart from where they are kept: the first day
// of the cycle, the working week (5 or 6 days), the cycle's length, the
// holidays and vacations, how cycle days are numbered and the day the menu
// is valid from. A school day is a working day of the week on or after the
// first day outside every holiday.
struct CalendarRules
{
    // How a school day gets its cycle day. By weekdays: day 1 is the first
    // week's Monday, day 6 (of a five-day week) the second week's Monday, the
    // week of the first day being the cycle's first week; a holiday leaves
    // its cycle day unused. Continuous: the school days since the first day
    // are counted round the cycle.
    enum class Numbering { Weekdays, Continuous };

    struct Range
    {
        QDate from;
        QDate to;
        bool holds(const QDate &date) const { return date >= from && date <= to; }
    };

    QDate start;
    int week = 5;
    int length = 0;
    QList<Range> holidays;
    QDate menuFrom;                           // the menu's validity start; invalid: the first day
    std::optional<Numbering> chosenNumbering; // none: weekdays when the cycle is whole weeks

    bool isSet() const { return start.isValid() && length > 0; }
    bool isSchoolDay(const QDate &date) const;
    // The cycle day (1 … length) of a school day; 0 on any other day.
    int cycleDay(const QDate &date) const;
    // Why `date` is no school day, for the user; empty for a school day.
    QString dayProblem(const QDate &date) const;
    // Whether any day of `year` is a school day.
    bool servesYear(int year) const;
    // The day the typical menu is valid from: the one set, else the first day.
    QDate menuStart() const { return menuFrom.isValid() ? menuFrom : start; }
    // Whether the cycle is a whole number of working weeks, as numbering by weekdays needs.
    bool isWholeWeeks() const { return length > 0 && length % week == 0; }
    // The numbering used: the chosen one, by weekdays only while the cycle is
    // whole weeks; by default by weekdays when it is, else continuous.
    Numbering numbering() const;
    // The numbering used, for the user, and why when it is not the chosen one.
    QString numberingText() const;
};
