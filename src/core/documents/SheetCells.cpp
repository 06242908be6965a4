#include "SheetCells.h"

#include "store/NumberText.h"

#include <xlsxwriter.h>

namespace SheetCells {

void text(lxw_worksheet *sheet, int row, int col, const QString &value, lxw_format *format)
{
    if (!value.isEmpty())
        worksheet_write_string(sheet, row, col, value.toUtf8().constData(), format);
}

void number(lxw_worksheet *sheet, int row, int col, const QString &value, lxw_format *format)
{
    if (NumberText::isNumber(value))
        worksheet_write_number(sheet, row, col, NumberText::toDouble(value), format);
}

void numberOrText(lxw_worksheet *sheet, int row, int col, const QString &value)
{
    if (NumberText::isNumber(value))
        number(sheet, row, col, value);
    else
        text(sheet, row, col, value);
}

void date(lxw_worksheet *sheet, int row, int col, const QDate &value, lxw_format *format)
{
    lxw_datetime day{};
    day.year = value.year();
    day.month = value.month();
    day.day = value.day();
    worksheet_write_datetime(sheet, row, col, &day, format);
}

void merged(lxw_worksheet *sheet, int row, int first, int last, const QString &value, lxw_format *format)
{
    worksheet_merge_range(sheet, row, first, row, last, value.toUtf8().constData(), format);
}

} // namespace SheetCells
