#pragma once

#include "core/documents/MenuSections.h"

#include <QString>

class Session;
struct DocumentContext;

// The day's menu of a kind as an HTML fragment, in two variants: 0 printed
// (inside "Меню.html", with the day-menu workbook), 1 published (sent to the
// menu server, no workbook).
namespace MenuFragment {

// `separator` follows every piece of the fragment ("\r" printed, empty
// published). Variant 0 also writes the workbook; when that fails the
// fragment is still returned and `workbookFailure` (if given) says why.
QString dayMenu(Session &session, const DocumentContext &c, const QString &separator, int variant,
                QString *workbookFailure = nullptr);

// The fragment of the given sections; `title` is the escaped menu title.
QString html(const QVector<MenuSection> &menu, const QString &title, const QString &separator, int variant,
             int moneyDecimals);

} // namespace MenuFragment
