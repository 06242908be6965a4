#pragma once

#include "CalendarRules.h"

#include <QString>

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

    CalendarRules read();
    // The first day, the working week (5 or 6) and the cycle's length (1–30;
    // 0: the largest cycle day kept). Returns whether it was stored.
    bool set(const QDate &start, int week, int length);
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
