/*
 * Writes single cells through the spreadsheet library, turning each QString into UTF-8. An empty
 * text, or a number text that does not parse, leaves its cell unwritten. A text over the cell
 * limit is refused with a UserError before the library sees it. A failed string write becomes a
 * StoreError that names the cell in A1 form.
 */
#include "core/documents/SheetCells.h"

#include "core/store/NumberText.h"
#include "core/store/StoreError.h"

#include <xlsxwriter.h>

namespace SheetCells {

namespace {
// A cell holds at most this many characters; a longer text would be dropped.
constexpr qsizetype kCellLimit = 32767;

// Turns 0-based coordinates into the A1 name used in messages.
QString cellName(int row, int col)
{
    QString letters;
    // Bijective base 26 with no zero digit: for col 27, c starts at 28, giving 'B' and then c = 1,
    // giving 'A', so the name is "AB"; with row 0 it becomes "AB1".
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

void refuseTooLong(int row, int col, const QString &value)
{
    // Checked here rather than left to the library, so the user is told which cell and which text,
    // shortened to its first 40 characters.
    if (value.size() > kCellLimit)
        throw UserError(QStringLiteral("Текст длиннее %1 знаков не помещается в ячейку %2: «%3…». Сократите его.")
                            .arg(QStringLiteral("32 767"), cellName(row, col), value.left(40)));
}
} // namespace

void text(lxw_worksheet *sheet, int row, int col, const QString &value, lxw_format *format)
{
    if (value.isEmpty())
        return;
    refuseTooLong(row, col, value);
    const lxw_error error = worksheet_write_string(sheet, row, col, value.toUtf8().constData(), format);
    if (error != LXW_NO_ERROR)
        throw StoreError(
            QStringLiteral("Текст не записан в ячейку %1: «%2…».").arg(cellName(row, col), value.left(40)));
}

void number(lxw_worksheet *sheet, int row, int col, const QString &value, lxw_format *format)
{
    // A failed parse writes nothing at all, so no zero is written for a missing figure.
    if (NumberText::isNumber(value))
        worksheet_write_number(sheet, row, col, NumberText::toDouble(value), format);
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
    refuseTooLong(row, first, value);
    // Unlike text(), this merges even when the value is empty, so the merged frame is always
    // there.
    worksheet_merge_range(sheet, row, first, row, last, value.toUtf8().constData(), format);
}

} // namespace SheetCells
