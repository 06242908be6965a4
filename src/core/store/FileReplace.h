#pragma once

#include <QByteArray>
#include <QString>

// Putting a finished file in place in one step, so a crash at any moment
// leaves the old file or the new one, never none and never half of one.
// A final name that is a symbolic link is refused: the program never writes
// through a link into a place it did not choose.
namespace FileReplace {

// `bytes` as the whole new content of `path`: written to a new file beside
// it, flushed to the disk and renamed over it. Throws StoreError; the old
// file then stays as it was.
void writeWhole(const QString &path, const QByteArray &bytes);
// Renames `from` over `to`, replacing `to` when it exists. Throws StoreError.
void replace(const QString &from, const QString &to);
// Renames `from` to `to` only when `to` does not exist yet. Throws StoreError.
void putNew(const QString &from, const QString &to);
// Throws StoreError naming `path` when it is a symbolic link.
void refuseLink(const QString &path);

} // namespace FileReplace
