#pragma once

#include <QIcon>
#include <QString>

// The program's pictures, drawn for it as SVG and shipped in resources/icons.qrc.
namespace Icons {

// `name` is the file name without ".svg", e.g. "day-new" or "delete".
QIcon get(const QString &name);
// Makes the pictures and the window's style sheet reachable as resources.
void registerResources();

} // namespace Icons
