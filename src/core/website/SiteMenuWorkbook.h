#pragma once

#include <QByteArray>
#include <QString>

struct SiteMenu;

// The website menu workbook in the template its readers expect: row 1 the
// school, the branch and the day, row 3 the column heads, from row 4 meal by
// meal one row per dish, the meal's name on its first row, one blank row
// after each meal. Numbers are written as numbers (an unknown figure as an
// empty cell), the day as a date cell.
namespace SiteMenuWorkbook {

// The workbook's bytes, for the file `path`; a failure of the writer throws
// StoreError naming it.
QByteArray build(const SiteMenu &menu, const QString &path);

} // namespace SiteMenuWorkbook
