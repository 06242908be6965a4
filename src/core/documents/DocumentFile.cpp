#include "DocumentFile.h"

#include "AnsiText.h"
#include "store/FileReplace.h"
#include "store/Paths.h"
#include "store/RealFolders.h"

void DocumentFile::write(const QString &path, const QString &text)
{
    FileReplace::writeWhole(path, AnsiText::toWindows1251(text + QStringLiteral("\r\n")));
}

void DocumentFile::makeFolder(const Paths &paths, const QString &path)
{
    RealFolders::make(paths.adr(), path);
}
