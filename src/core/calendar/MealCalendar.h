#pragma once

#include "core/calendar/CalendarRules.h"

#include <QString>
#include <optional>

class Database;
class Session;

// "Календарь питания": the calendar of the canteen's menu cycle, kept in the
// table KalendarPitaniya of the general base (made when first stored; a base
// without it has no calendar). One row holds the first day, the working week
// and the cycle's length, one row each holiday or vacation. Every change is
// one transaction; a refused change tells the user why and changes nothing.
class MealCalendar
{
public:
    static inline const QString kTable = QStringLiteral("KalendarPitaniya");

    explicit MealCalendar(Session &session) : m_session(session) {}

    // A change of the calendar's settings; what is not given stays.
    struct Change
    {
        // The first day; with it the working week (5 or 6) and the cycle's
        // length (1–30; 0: the largest cycle day kept).
        std::optional<QDate> start;
        int week = 5;
        int length = 0;
        std::optional<QDate> menuFrom; // an invalid date: back to the first day
        std::optional<CalendarRules::Numbering> numbering;
    };

    CalendarRules read();
    // Stores the change in one transaction after checking all of it. Returns
    // whether it was stored.
    bool change(const Change &change);
    bool set(const QDate &start, int week, int length) { return change({start, week, length, {}, {}}); }
    // Adds (or, with `remove`, deletes) the holiday from `from` to `to`.
    bool holiday(const QDate &from, const QDate &to, bool remove);

    // Why files and days cannot follow the calendar: none set, or cycle days
    // within its length that were never kept. Empty when they can.
    QString cycleProblem();
    // The cycle days kept, in order.
    QList<int> keptDays();

private:
    static void makeTable(Database &db);
    Session &m_session;
};
