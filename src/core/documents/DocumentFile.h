#pragma once

#include <QString>

// Writing the document files. Every failure throws StoreError with a Russian
// message naming the file; a file is either written whole or left as it was.
namespace DocumentFile {

// The text followed by one CR LF, in Windows-1251, written to a temporary
// file beside `path` and renamed over it in one step.
void write(const QString &path, const QString &text);
// Creates the folder with its parents when it is missing.
void makeFolder(const QString &path);
// Puts the finished file `written` in place of `path` in one step (the old
// file, if any, is replaced atomically).
void replace(const QString &written, const QString &path);

} // namespace DocumentFile
