#pragma once

#include <QString>

class Paths;

// Where the documents of a day go, inside the day's folder base/<date>/:
//   menu/<kind>/       the requisition-invoice, the menu-requisitions, the day menu
//   excel/             the day-menu workbooks, <date>_<kind>.xlsx
//   calc/<kind>/<section>/   the calculation cards
namespace DocumentPaths {

QString menuFolder(const Paths &paths, const QString &dateText);
QString kindFolder(const Paths &paths, const QString &dateText, const QString &kind);
QString excelFolder(const Paths &paths, const QString &dateText);
QString workbookFile(const Paths &paths, const QString &dateText, const QString &kind);
QString cardFolder(const Paths &paths, const QString &dateText, const QString &kind, const QString &section);

// The file of a printable document of the kind's folder: "Требование-накладная",
// a section's name or "Меню", with ".html".
QString documentFile(const Paths &paths, const QString &dateText, const QString &kind, const QString &document);

} // namespace DocumentPaths
