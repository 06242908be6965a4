/*
 * Maps a document's menu entry text to its file for the day, checks that the file exists, and
 * gives the two messages shown when it cannot be opened.
 */
#include "core/documents/PrintableDocument.h"

#include "core/documents/DocumentPaths.h"

#include <QDir>
#include <QFileInfo>

QString PrintableDocument::path(const Paths &paths, const QString &dateText, const QString &kind,
                                const QString &entryText)
{
    QString document = entryText;
    // "&Меню" becomes "Меню".
    document.remove(QLatin1Char('&'));
    return DocumentPaths::documentFile(paths, dateText, kind, document);
}

bool PrintableDocument::exists(const QString &path)
{
    // A folder or a missing path counts as not made.
    return QFileInfo(path).isFile();
}

QString PrintableDocument::notMade()
{
    return QStringLiteral("Вы не сформировали меню");
}

QString PrintableDocument::notOpened(const QString &path)
{
    return QStringLiteral("Не удалось открыть документ %1. Сформируйте меню заново и попробуйте ещё раз.")
        .arg(QDir::toNativeSeparators(path));
}
