#pragma once

#include <QString>

struct DocumentContext;

// The day menu ("Меню.html") for the wall: the logo when the settings ask for
// it, the organisation, the date, the menu fragment and the signatures.
namespace DayMenuDocument {

// `fragment`: the printed variant of the day's menu fragment.
QString build(const DocumentContext &c, const QString &fragment);

} // namespace DayMenuDocument
