#pragma once

#include "core/documents/MenuSections.h"

#include <QString>

// The day-menu workbook (<date>_<kind>.xlsx): a school header in row 1, the
// column titles in row 3 and one row per dish of the day's menu, in Arial 10
// with ruled cells. Texts that read as numbers (price, calories, proteins,
// fats, carbohydrates) are stored as numbers shown with their own decimals,
// so a spreadsheet can add them up.
namespace MenuWorkbook {

struct Heading
{
    QString organisation; // as typed, not escaped
    QString dateText;
    QString kind;
    int moneyDecimals = 0;
};

// Writes the workbook to a temporary file and puts it in place of `path` in
// one step. Returns an empty text when saved, else why it was not.
QString write(const QString &path, const QVector<MenuSection> &menu, const Heading &heading);

// The sheet's name: the kind's name and one space, shortened to the 31
// characters a sheet name may have.
QString sheetName(const QString &kind);

} // namespace MenuWorkbook
