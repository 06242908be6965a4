#include "app/help/GuideFolder.h"

#include <QDir>
#include <QFileInfo>

QString GuideFolder::find(const QString &programFolder)
{
    // The two paths relative to the program are the build's own, so a prefix
    // other than /usr, or a staged install, finds the guide as well.
    const QDir program(programFolder);
    const QString candidates[] = {program.filePath(QStringLiteral(VEDORIN_GUIDE_FROM_INSTALLED_PROGRAM)),
                                  program.filePath(QStringLiteral(VEDORIN_GUIDE_FROM_BUILT_PROGRAM)),
                                  program.filePath(QStringLiteral("guide"))};
    for (const QString &folder : candidates)
        if (QFileInfo(folder + QStringLiteral("/index.html")).isFile())
            return QDir::cleanPath(folder);
    return QString();
}
