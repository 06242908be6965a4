#include "core/ration/RationFiles.h"

#include "core/Session.h"
#include "core/documents/DocumentFile.h"
#include "core/ration/RationDocument.h"
#include "core/ration/RationSheet.h"
#include "core/ration/RationWorkbook.h"
#include "core/store/FileReplace.h"
#include "core/store/FileSystem.h"
#include "core/store/NewFile.h"
#include "core/store/RealFolders.h"
#include "core/store/StoreError.h"

#include <QDir>

QString RationFiles::baseName(const QDate &from, const QDate &to)
{
    return QStringLiteral("ration_") + Paths::dateText(from) + QLatin1Char('_') + Paths::dateText(to);
}

QString RationFiles::folderFor(const QString &folder, const QString &startSubfolder)
{
    const QString path =
        folder.isEmpty() ? QDir(m_session.paths().startFolder()).filePath(startSubfolder) : QDir(folder).absolutePath();
    if (folder.isEmpty())
        DocumentFile::makeFolder(m_session.paths(), path);
    else
        RealFolders::makeNamed(path);
    // What killed writers left here goes when the folder is next used.
    NewFile::removeLeftOvers(path);
    return path;
}

RationFiles::Written RationFiles::write(const RationSheet &sheet, const QString &folder)
{
    const QString name = baseName(sheet.from, sheet.to);
    const QString organization = m_session.state().organizationName;
    Written written;
    written.workbook = QDir(folderFor(folder, QStringLiteral("excel"))).filePath(name + QStringLiteral(".xlsx"));
    FileReplace::writeWhole(written.workbook, RationWorkbook::build(sheet, organization, written.workbook));
    written.page = QDir(folderFor(folder, QStringLiteral("menu"))).filePath(name + QStringLiteral(".html"));
    DocumentFile::write(written.page, RationDocument::html(sheet, organization));
    return written;
}
