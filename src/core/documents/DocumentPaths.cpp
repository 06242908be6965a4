#include "DocumentPaths.h"

#include "store/Paths.h"

namespace {
QString in(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}
} // namespace

QString DocumentPaths::menuFolder(const Paths &paths, const QString &dateText)
{
    return in(paths.dayFolder(dateText), QStringLiteral("menu"));
}

QString DocumentPaths::kindFolder(const Paths &paths, const QString &dateText, const QString &kind)
{
    return in(menuFolder(paths, dateText), kind);
}

QString DocumentPaths::excelFolder(const Paths &paths, const QString &dateText)
{
    return in(paths.dayFolder(dateText), QStringLiteral("excel"));
}

QString DocumentPaths::workbookFile(const Paths &paths, const QString &dateText, const QString &kind)
{
    return in(excelFolder(paths, dateText), dateText + QLatin1Char('_') + kind + QStringLiteral(".xlsx"));
}

QString DocumentPaths::cardFolder(const Paths &paths, const QString &dateText, const QString &kind,
                                  const QString &section)
{
    return in(in(in(paths.dayFolder(dateText), QStringLiteral("calc")), kind), section);
}

QString DocumentPaths::documentFile(const Paths &paths, const QString &dateText, const QString &kind,
                                    const QString &document)
{
    return in(kindFolder(paths, dateText, kind), document + QStringLiteral(".html"));
}
