#pragma once

#include <QString>

class Session;

// The names of undo steps, as the user knows the things a command changed.
namespace StepNames {

QString productName(Session &session, const QString &productId);
QString dishName(Session &session, const QString &kind, const QString &section, const QString &dishId);

} // namespace StepNames
