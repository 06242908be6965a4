#pragma once

#include <QByteArray>
#include <QString>

// One HTML document, loaded from its file in Windows-1251 as the forms are
// written, printed to an A4 portrait PDF.
namespace PdfRenderer {

enum class Failure { None, NotLoaded, NotPrinted };

// The PDF's bytes; empty with `failure` set when the page could not be loaded
// or printed within a minute.
QByteArray render(const QString &htmlFile, Failure &failure);

} // namespace PdfRenderer
