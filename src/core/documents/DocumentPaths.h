#pragma once

#include <QString>
#include <QStringList>

class Paths;

// Where the documents of a day go, inside the day's folder base/<date>/:
//   menu/<kind>/       the requisition-invoice, the menu-requisitions, the day menu
//   excel/             the day-menu workbooks, <date>_<kind>.xlsx
//   calc/<kind>/<section>/   the calculation cards
// Kind and section names come from a base, which may come from elsewhere:
// every path here refuses a name that would leave its folder or cannot be a
// file name (a separator, "..", a control character), with StoreError
// naming it. No caller joins a base's text into a path by hand.
namespace DocumentPaths {

// Throws StoreError when the kind, or one of its `sections`, cannot name a
// folder or a file; says to rename it on the settings page.
void checkNames(const QString &kind, const QStringList &sections = {});

QString menuFolder(const Paths &paths, const QString &dateText);
QString kindFolder(const Paths &paths, const QString &dateText, const QString &kind);
QString excelFolder(const Paths &paths, const QString &dateText);
QString workbookFile(const Paths &paths, const QString &dateText, const QString &kind);
QString cardFolder(const Paths &paths, const QString &dateText, const QString &kind, const QString &section);

// The file of a printable document of the kind's folder: "Требование-накладная",
// a section's name or "Меню", with ".html".
QString documentFile(const Paths &paths, const QString &dateText, const QString &kind, const QString &document);

} // namespace DocumentPaths
