#pragma once

#include <QDate>
#include <QMap>
#include <QString>

// findex.xlsx in the template's layout: B1 the school, D1 the date as text
// dd.mm.yyyy, the section headings and row labels in columns A and B, the
// fields in column C, the chosen food-waste level marked "+".
namespace ResourceIndexWorkbook {

inline QString fileName()
{
    return QStringLiteral("findex.xlsx");
}
// Writes the workbook to `path` whole; a failure of the writer throws StoreError.
void write(const QMap<QString, QString> &values, const QString &organization, const QDate &date, const QString &path);

} // namespace ResourceIndexWorkbook
