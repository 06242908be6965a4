#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The meal calendar's rules, apart from where they are kept: the first day
// of the cycle, the working week (5 or 6 days), the cycle's length and the
// holidays and vacations. A school day is a working day of the week on or
// after the first day outside every holiday; its cycle day counts the school
// days since the first day, round the cycle.
struct CalendarRules
{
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

    bool isSet() const { return start.isValid() && length > 0; }
    bool isSchoolDay(const QDate &date) const;
    // The cycle day (1 … length) of a school day; 0 on any other day.
    int cycleDay(const QDate &date) const;
    // Why `date` is no school day, for the user; empty for a school day.
    QString dayProblem(const QDate &date) const;
    // Whether any day of `year` is a school day.
    bool servesYear(int year) const;
};
