#pragma once

#include <QString>

class Paths;

// Writing the document files. Every failure throws StoreError with a Russian
// message naming the file; a file is either written whole or left as it was.
namespace DocumentFile {

// The text followed by one CR LF, in Windows-1251, written to a temporary
// file beside `path` and renamed over it in one step.
void write(const QString &path, const QString &text);
// Creates the folder and the missing ones above it, up to the start folder
// of `paths`; each must be a real folder there, not a link.
void makeFolder(const Paths &paths, const QString &path);

} // namespace DocumentFile
