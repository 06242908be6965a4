#pragma once

#include <QByteArray>
#include <QString>

// The documents are read by programs that expect the Russian 8-bit code page
// Windows-1251. A character that code page cannot hold is written as an HTML
// numeric character reference (&#N;), so a browser shows it and nothing is lost.
namespace AnsiText {

QByteArray toWindows1251(const QString &text);
// Reads a document written so (the character references stay as they are:
// the browser resolves them).
QString fromWindows1251(const QByteArray &bytes);

} // namespace AnsiText
