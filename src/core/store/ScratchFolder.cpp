/*
 * Builds the name pattern for a ScratchFolder and, on the way, removes the scratch folders left by
 * processes that no longer run. prefix gives "<temp>/<program>-"; made lists folders in the
 * temporary folder that start with it, deletes those whose name matches exactly and carries a
 * process id that is neither this process nor a running one, and returns the prefix plus this
 * process id and "-XXXXXX", which QTemporaryDir fills in.
 */
#include "core/store/ScratchFolder.h"

#include "core/store/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString prefix()
{
    // An application with no name set still gets a fixed prefix, so leftovers stay findable
    // between runs.
    const QString program =
        QCoreApplication::applicationName().isEmpty() ? QStringLiteral("vedorin") : QCoreApplication::applicationName();
    return QDir(QDir::tempPath()).filePath(program + QLatin1Char('-'));
}

QString made()
{
    const QString start = prefix();
    const QString name = QFileInfo(start).fileName();
    const QRegularExpression own(QRegularExpression::anchoredPattern(QRegularExpression::escape(name) +
                                                                     QStringLiteral("(\\d+)-[A-Za-z0-9]{6}")));
    for (const QFileInfo &left :
         QDir(QDir::tempPath())
             .entryInfoList({name + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden)) {
        const QRegularExpressionMatch match = own.match(left.fileName());
        // Folders that only share the prefix, such as "<program>-backup", fail the anchored
        // pattern and are left alone.
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid != QCoreApplication::applicationPid() && !FileSystem::processRunning(pid))
            QDir(left.absoluteFilePath()).removeRecursively();
    }
    return start + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

} // namespace

ScratchFolder::ScratchFolder() : QTemporaryDir(made())
{
}
