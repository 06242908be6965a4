#pragma once

#include "core/cycle/CycleDays.h"

#include <QDate>
#include <QString>

class Session;

// The cycle day the meal calendar names for a new day menu (which
// DayMenus::createMenu fills it from).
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

private:
    Session &m_session;
};
