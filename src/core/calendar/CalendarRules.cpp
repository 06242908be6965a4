/*
 * Evaluates the meal calendar's rules for single dates: whether a date is a school day, which
 * cycle day it gets, and why it is not a school day. numbering() decides between the weekday and
 * continuous schemes, and both cycleDay() and numberingText() depend on it.
 */
#include "core/calendar/CalendarRules.h"

#include "core/store/Paths.h"

#include <algorithm>

namespace {
// dayOfWeek() runs from 1 (Monday) to 7 (Sunday), so week 5 accepts Monday to Friday and week 6
// adds Saturday.
bool isWorkingWeekday(const QDate &date, int week)
{
    return date.dayOfWeek() <= week;
}
} // namespace

bool CalendarRules::isSchoolDay(const QDate &date) const
{
    return isSet() && date.isValid() && date >= start && isWorkingWeekday(date, week) &&
           std::none_of(holidays.begin(), holidays.end(), [&date](const Range &r) { return r.holds(date); });
}

CalendarRules::Numbering CalendarRules::numbering() const
{
    // A stored choice of Weekdays is dropped whenever the cycle stops being whole weeks, for
    // example after the length was changed later.
    if (chosenNumbering == Numbering::Continuous || !isWholeWeeks())
        return Numbering::Continuous;
    return Numbering::Weekdays;
}

QString CalendarRules::numberingText() const
{
    if (numbering() == Numbering::Continuous) {
        if (chosenNumbering == Numbering::Weekdays)
            return QStringLiteral("подряд по учебным дням (по дням недели нельзя: цикл %1 дн. — не целое число "
                                  "недель по %2 дн.)")
                .arg(length)
                .arg(week);
        return QStringLiteral("подряд по учебным дням");
    }
    return QStringLiteral("по дням недели (день 1 — понедельник первой недели, день %1 — понедельник второй)")
        .arg(week + 1);
}

int CalendarRules::cycleDay(const QDate &date) const
{
    if (!isSchoolDay(date))
        return 0;
    if (numbering() == Numbering::Weekdays) {
        // Both dates are moved back to their Monday, so the quotient counts whole weeks since the
        // first week. Example: week 5, length 10, a date in the second week's Tuesday gives weeks
        // 1, (1 % 2)·5 + 2 = 7.
        const QDate firstMonday = start.addDays(1 - start.dayOfWeek());
        const qint64 weeks = firstMonday.daysTo(date.addDays(1 - date.dayOfWeek())) / 7;
        return int(weeks % (length / week)) * week + date.dayOfWeek();
    }
    // Counts every school day before the date, one day at a time, so the cost grows with the
    // distance from start. Example: start itself gives 0, hence day 1.
    qint64 schoolDays = 0;
    for (QDate d = start; d < date; d = d.addDays(1))
        if (isSchoolDay(d))
            ++schoolDays;
    return int(schoolDays % length) + 1;
}

QString CalendarRules::dayProblem(const QDate &date) const
{
    const QString day = Paths::dateText(date);
    // The checks run in the same order as isSchoolDay, so each non-school day gets the first
    // reason that applies.
    if (!isSet())
        return QStringLiteral("Календарь питания не задан: задайте первый день цикла на странице настроек, "
                              "группа «Календарь питания» (или vedorin-cli calendar set).");
    if (date < start)
        return QStringLiteral("%1 — до начала цикла: по календарю питания первый день цикла %2.")
            .arg(day, Paths::dateText(start));
    if (!isWorkingWeekday(date, week))
        return QStringLiteral("%1 — выходной день: по календарю питания в этот день не кормят.").arg(day);
    for (const Range &r : holidays)
        if (r.holds(date))
            return QStringLiteral("%1 — каникулы или праздник (с %2 по %3): по календарю питания в этот день не "
                                  "кормят.")
                .arg(day, Paths::dateText(r.from), Paths::dateText(r.to));
    return QString();
}

// Tests every day of the year in turn and stops at the first school day.
bool CalendarRules::servesYear(int year) const
{
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
        if (isSchoolDay(d))
            return true;
    return false;
}
