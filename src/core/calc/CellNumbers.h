#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reading and writing the number texts of table cells in bulk. A whole-base
// recalculation touches millions of cells, most of them "0" or a short plain
// decimal; these helpers take the short road for those and give exactly what
// NumberText::toDouble and NumberText::fromDouble give for every text.
namespace CellNumbers {

// NumberText::toDouble, fast for "0" and plain decimals such as "12,5".
double read(const QString &text);
// The same for a text given as UTF-8 bytes, as the store hands cells over.
double read(QByteArrayView utf8);
// NumberText::fromDouble, fast for zero.
QString write(double value);
// The same text as UTF-8 bytes.
QByteArray writeUtf8(double value);
// The value a stored text of `value` reads back as: read(write(value)).
double roundTrip(double value);

} // namespace CellNumbers
