#pragma once

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>

// findex.xlsx cell for cell as the official blank (sheet "Лист1"): B1:C1 the
// school, D1 the date as text dd.mm.yyyy, A2 the title, row 3 the column
// heads, the sections numbered in A with their headings in B, the row names
// in B, the fields in C, the blank's notes in D, the chosen food-waste level
// marked "+".
namespace ResourceIndexWorkbook {

inline QString fileName()
{
    return QStringLiteral("findex.xlsx");
}
// The workbook's bytes, for the file `path`; a failure of the writer throws StoreError.
QByteArray build(const QMap<QString, QString> &values, const QString &organization, const QDate &date,
                 const QString &path);

} // namespace ResourceIndexWorkbook
