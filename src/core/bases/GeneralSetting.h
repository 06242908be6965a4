#pragma once

#include <QString>

class Session;

// A canteen-wide setting kept in column set_1 of a Setting row of the
// general base, whichever base is open. A base made before the row existed
// gets it when the setting is first stored; a missing row reads empty.
namespace GeneralSetting {

QString read(Session &session, int row);
// Stores the trimmed value in one transaction.
void write(Session &session, int row, const QString &value);

} // namespace GeneralSetting
