#pragma once

#include <QString>

struct SiteMenu;

// The website menu workbook: row 1 the school and the day, row 3 the column
// heads, from row 4 one row per dish. Numbers are written as numbers, the day
// as a date cell.
namespace SiteMenuWorkbook {

// Writes the workbook to `path` (replacing any file there); a failure of the
// writer throws StoreError.
void write(const SiteMenu &menu, const QString &path);

} // namespace SiteMenuWorkbook
