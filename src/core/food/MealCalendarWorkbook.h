#pragma once

#include <QByteArray>
#include <QString>

struct CalendarRules;

// "Календарь питания" of a year as the file kpYYYY.xlsx: row 1 the school,
// the title and the year; row 3 the days 1–31; rows 4–13 the school months
// (январь … июнь, сентябрь … декабрь), each school day's cell holding its
// cycle day and every other day left empty.
namespace MealCalendarWorkbook {

QString fileName(int year);
// The workbook's bytes, for the file `path`; a failure of the writer throws StoreError.
QByteArray build(const CalendarRules &rules, const QString &organization, int year, const QString &path);

} // namespace MealCalendarWorkbook
