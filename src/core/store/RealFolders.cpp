#include "core/store/RealFolders.h"

#include "core/store/FileSystem.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Walks the steps from `root` down to `folder`; `make` creates missing ones.
void walk(const QString &root, const QString &folder, bool make)
{
    const QString top = QDir::cleanPath(QDir(root).absolutePath());
    const QString target = QDir::cleanPath(QDir(folder).absolutePath());
    if (target != top && !target.startsWith(top + QLatin1Char('/')))
        throw StoreError(QStringLiteral("Папка %1 лежит вне папки столовой %2").arg(native(target), native(top)));
    QString step = top;
    for (const QString &name : target.mid(top.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        step += QLatin1Char('/') + name;
        const QFileInfo info(step);
        if (info.isSymLink())
            throw StoreError(QStringLiteral("%1 — ссылка на другое место, программа не пишет через ссылки.\n"
                                            "Удалите ссылку и повторите.")
                                 .arg(native(step)));
        if (info.exists() && !info.isDir())
            throw StoreError(
                QStringLiteral("%1 — не папка. Переименуйте или удалите этот файл и повторите.").arg(native(step)));
        if (!info.exists()) {
            if (!make)
                return;
            if (!QDir().mkdir(step) && !QFileInfo(step).isDir())
                throw StoreError(QStringLiteral("Не удалось создать папку %1").arg(native(step)));
        }
    }
}

} // namespace

namespace RealFolders {

void make(const QString &root, const QString &folder)
{
    walk(root, folder, true);
}

void check(const QString &root, const QString &folder)
{
    walk(root, folder, false);
}

void makeNamed(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(path).isDir())
        return;
    // Walked down from the top, so the reason is the errno of the step
    // that failed, not of a later look at the path.
    QString step;
    for (const QString &name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A drive ("C:") begins the path where there is no leading slash.
        step = step.isEmpty() && !path.startsWith(QLatin1Char('/')) ? name : step + QLatin1Char('/') + name;
        const QFileInfo info(step);
        if (info.isDir())
            continue;
        QString why;
        if (info.exists() || info.isSymLink())
            why = QStringLiteral("на этом месте лежит файл");
        else if (!QDir().mkdir(step)) {
            const int error = FileSystem::lastError();
            if (!QFileInfo(step).isDir())
                why = FileSystem::describeError(error);
        }
        if (!why.isEmpty())
            throw StoreError(
                QStringLiteral("Не удалось создать папку %1: %2.").arg(QDir::toNativeSeparators(path), why));
    }
}

} // namespace RealFolders
