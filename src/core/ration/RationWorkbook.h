#pragma once

#include <QString>

struct RationSheet;

// The ration control sheet as a workbook: the head in rows 1–5, the column
// heads in row 7, one row per group from row 8, numbers as numbers (the
// deviations beyond the allowance in bold red), the signature lines under it.
namespace RationWorkbook {
// The whole file's bytes; a failure of the writer throws StoreError naming `target`.
QByteArray build(const RationSheet &sheet, const QString &organization, const QString &target);
} // namespace RationWorkbook
