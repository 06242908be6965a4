/*
 * Writes a document as Windows-1251 with a closing CR LF through FileReplace, and makes folders
 * through RealFolders under the start folder.
 */
#include "core/documents/DocumentFile.h"

#include "core/documents/AnsiText.h"
#include "core/store/FileReplace.h"
#include "core/store/Paths.h"
#include "core/store/RealFolders.h"

void DocumentFile::write(const QString &path, const QString &text)
{
    FileReplace::writeWhole(path, AnsiText::toWindows1251(text + QStringLiteral("\r\n")));
}

void DocumentFile::makeFolder(const Paths &paths, const QString &path)
{
    RealFolders::make(paths.startFolder(), path);
}
