#pragma once

#include <QDate>
#include <QString>

struct lxw_format;
struct lxw_worksheet;

// Cells of the workbooks the program writes, the same way in every one: an
// empty text or figure stays an empty cell (readers take a 0 for a known
// value), numbers are written as numbers.
namespace SheetCells {

void text(lxw_worksheet *sheet, int row, int col, const QString &value, lxw_format *format = nullptr);
// A number text; anything that is no number leaves the cell empty.
void number(lxw_worksheet *sheet, int row, int col, const QString &value, lxw_format *format = nullptr);
void date(lxw_worksheet *sheet, int row, int col, const QDate &value, lxw_format *format);
// `text` written across the merged cells of `row` from `first` to `last`.
void merged(lxw_worksheet *sheet, int row, int first, int last, const QString &value, lxw_format *format = nullptr);

} // namespace SheetCells
