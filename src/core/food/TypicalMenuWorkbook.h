#pragma once

#include <QByteArray>
#include <QString>

struct TypicalMenu;

// The typical menu workbook in the layout its readers expect: rows 1–4 the
// school, who approved it and when, and the age group; row 5 the column
// heads; from row 6 one block per cycle day, meal by meal, each meal closed
// by an "итого" row, each day by "Итого за день:", the sheet by "Среднее
// значение за период:". Totals are formulas with their values stored, so a
// reader without a formula engine sees the figures.
namespace TypicalMenuWorkbook {

// The workbook's bytes, for the file `path`; a failure of the writer throws
// StoreError naming it.
QByteArray build(const TypicalMenu &menu, const QString &path);

} // namespace TypicalMenuWorkbook
