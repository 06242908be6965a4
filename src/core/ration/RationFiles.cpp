#include "RationFiles.h"

#include "RationDocument.h"
#include "RationSheet.h"
#include "RationWorkbook.h"
#include "Session.h"
#include "documents/DocumentFile.h"
#include "store/FileReplace.h"
#include "store/StoreError.h"

#include <QDir>

QString RationFiles::baseName(const QDate &from, const QDate &to)
{
    return QStringLiteral("ration_") + Paths::dateText(from) + QLatin1Char('_') + Paths::dateText(to);
}

QString RationFiles::folderFor(const QString &folder, const QString &startSubfolder)
{
    if (folder.isEmpty()) {
        const QString path = QDir(m_session.paths().adr()).filePath(startSubfolder);
        DocumentFile::makeFolder(m_session.paths(), path);
        return path;
    }
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(folder)));
    return QDir(folder).absolutePath();
}

RationFiles::Written RationFiles::write(const RationSheet &sheet, const QString &folder)
{
    const QString name = baseName(sheet.from, sheet.to);
    const QString organization = m_session.state().organizac;
    Written written;
    written.workbook = QDir(folderFor(folder, QStringLiteral("excel"))).filePath(name + QStringLiteral(".xlsx"));
    FileReplace::writeWhole(written.workbook, RationWorkbook::build(sheet, organization, written.workbook));
    written.page = QDir(folderFor(folder, QStringLiteral("menu"))).filePath(name + QStringLiteral(".html"));
    DocumentFile::write(written.page, RationDocument::html(sheet, organization));
    return written;
}
