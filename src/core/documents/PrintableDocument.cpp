#include "PrintableDocument.h"

#include "AnsiText.h"
#include "DocumentPaths.h"

#include <QFile>

QString PrintableDocument::path(const Paths &paths, const QString &dateText, const QString &kind,
                                const QString &entryText)
{
    QString document = entryText;
    document.remove(QLatin1Char('&'));
    return DocumentPaths::documentFile(paths, dateText, kind, document);
}

std::optional<QString> PrintableDocument::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return AnsiText::fromWindows1251(file.readAll());
}

QString PrintableDocument::notMade()
{
    return QStringLiteral("Вы не сформировали меню");
}
