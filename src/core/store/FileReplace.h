#pragma once

#include <QString>

// Putting a finished file in place in one step, so a crash at any moment
// leaves the old file or the new one, never none and never half of one.
namespace FileReplace {

// Renames `from` over `to`, replacing `to` when it exists. Throws StoreError.
void replace(const QString &from, const QString &to);
// Renames `from` to `to` only when `to` does not exist yet. Throws StoreError.
void putNew(const QString &from, const QString &to);

} // namespace FileReplace
