#pragma once

#include "cycle/CycleDays.h"

#include <QDate>
#include <QString>

class Session;

// A new day menu filled from the cycle day the meal calendar names for it.
class CalendarDay
{
public:
    struct Offer
    {
        int number = 0;  // the cycle day to fill from; 0 when none
        QString problem; // why none: no calendar, no school day, the day not kept
        bool calendarSet = false;
    };

    explicit CalendarDay(Session &session) : m_session(session) {}

    Offer offer(const QDate &date);
    // Fills the day menu of `date` (which must exist) from cycle day
    // `number` in one transaction on that day's base, the way "Заполнить из
    // дня цикла" does; the session's own base stays open as it was.
    CycleDays::ApplyResult fill(const QDate &date, int number);

private:
    Session &m_session;
};
