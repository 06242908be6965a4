/*
 * Finds the cycle day the meal calendar assigns to a date for a new day menu, or explains why
 * there is none. It reads the calendar rules and then checks that the cycle day has been saved.
 * calendarSet is filled in even when a problem is returned.
 */
#include "core/calendar/CalendarDay.h"

#include "core/Session.h"
#include "core/calendar/MealCalendar.h"

CalendarDay::Offer CalendarDay::offer(const QDate &date)
{
    Offer offer;
    const CalendarRules rules = MealCalendar(m_session).read();
    offer.calendarSet = rules.isSet();
    offer.problem = rules.dayProblem(date);
    if (!offer.problem.isEmpty())
        return offer;
    const int number = rules.cycleDay(date);
    // A school day whose cycle day has no saved entries yields no number: number stays 0 and only
    // the problem is returned.
    if (CycleDays(m_session).entries(number).isEmpty()) {
        offer.problem = QStringLiteral("По календарю питания %1 — день цикла %2, но он не сохранён: сохраните его "
                                       "(«Сохранить как день цикла»).")
                            .arg(Paths::dateText(date))
                            .arg(number);
        return offer;
    }
    offer.number = number;
    return offer;
}
