/*
 * Lays out the meal calendar sheet for one year and returns it as workbook bytes through
 * XlsxFile::build. Row 1 holds the school, the title and the year. Row 3 numbers the days 1 to 31.
 * Each month in kMonths then gets a row whose cells hold the cycle day of each school day, with a
 * bordered blank cell for every other day.
 */
#include "core/food/MealCalendarWorkbook.h"

#include "core/calendar/CalendarRules.h"
#include "core/documents/SheetCells.h"
#include "core/documents/XlsxFile.h"

#include <xlsxwriter.h>

namespace {
using SheetCells::text;

// Only school months, so July and August have no rows; the sheet's month rows follow this order.
const struct
{
    int month;
    const char *name;
} kMonths[] = {{1, "январь"}, {2, "февраль"},  {3, "март"},     {4, "апрель"},  {5, "май"},
               {6, "июнь"},   {9, "сентябрь"}, {10, "октябрь"}, {11, "ноябрь"}, {12, "декабрь"}};

void writeSheet(lxw_workbook *book, lxw_worksheet *sheet, const CalendarRules &rules, const QString &organization,
                int year)
{
    lxw_format *title = workbook_add_format(book);
    format_set_bold(title);
    format_set_font_size(title, 14);
    lxw_format *centred = workbook_add_format(book);
    format_set_align(centred, LXW_ALIGN_CENTER);
    format_set_border(centred, LXW_BORDER_THIN);
    worksheet_set_column(sheet, 0, 0, 11, nullptr);
    // Column 0 is the month names; columns 1–31 are the day columns, one for each possible day of
    // a month.
    worksheet_set_column(sheet, 1, 31, 4.3, nullptr);

    text(sheet, 0, 0, QStringLiteral("Школа"));
    SheetCells::merged(sheet, 0, 1, 9, organization);
    text(sheet, 0, 11, QStringLiteral("Календарь питания"), title);
    text(sheet, 0, 28, QStringLiteral("Год"));
    // The merge writes an empty string across both cells; the number written next replaces the
    // first cell's content inside the merged range.
    worksheet_merge_range(sheet, 0, 29, 0, 30, "", centred);
    worksheet_write_number(sheet, 0, 29, year, centred);

    text(sheet, 2, 0, QStringLiteral("Месяц"), centred);
    for (int day = 1; day <= 31; ++day)
        worksheet_write_number(sheet, 2, day, day, centred);
    int row = 3;
    for (const auto &m : kMonths) {
        text(sheet, row, 0, QString::fromUtf8(m.name), centred);
        const QDate first(year, m.month, 1);
        for (int day = 1; day <= 31; ++day) {
            // Days past the month's end are never turned into a QDate. In a February of 28 days,
            // days 29–31 get 0 and stay blank. A non-positive cycle day also marks a day without
            // school.
            const int cycleDay = day <= first.daysInMonth() ? rules.cycleDay(QDate(year, m.month, day)) : 0;
            if (cycleDay > 0)
                worksheet_write_number(sheet, row, day, cycleDay, centred);
            else
                worksheet_write_blank(sheet, row, day, centred);
        }
        ++row;
    }
}
} // namespace

namespace MealCalendarWorkbook {

QString fileName(int year)
{
    return QStringLiteral("kp%1.xlsx").arg(year);
}

QByteArray build(const CalendarRules &rules, const QString &organization, int year, const QString &path)
{
    return XlsxFile::build(path, [&](lxw_workbook *book, QString *) {
        // The sheet is named after the year, e.g. "Кп" followed by the year's number.
        lxw_worksheet *sheet = workbook_add_worksheet(book, QStringLiteral("Кп %1").arg(year).toUtf8().constData());
        worksheet_set_landscape(sheet);
        // Unlike printLandscapeOnePageWide, the whole calendar is fitted onto a single page both
        // wide and tall.
        worksheet_fit_to_pages(sheet, 1, 1);
        writeSheet(book, sheet, rules, organization, year);
        return true;
    });
}

} // namespace MealCalendarWorkbook
