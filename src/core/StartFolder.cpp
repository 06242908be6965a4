/*
 * Decides which folder a canteen's files live in and, on a first start in the documents folder,
 * makes it with an empty general base. choose picks the folder and records whether it is the
 * documents one; prepare acts only on that one and only while its general base is missing, copying
 * the installed empty base or creating the schema.
 */
#include "core/StartFolder.h"

#include "core/store/BaseFile.h"
#include "core/store/NewFile.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

const QString StartFolder::kDocumentsFolderName = QStringLiteral("Ведорин");

StartFolder StartFolder::choose(const QString &option, const QString &current, const QString &documents)
{
    // A relative option is taken from the current folder ("kitchen" in /home/u gives
    // /home/u/kitchen); an absolute one stays as given.
    if (!option.isEmpty())
        return StartFolder(QDir::cleanPath(QDir(current).absoluteFilePath(option)), false);
    // Only a directory named base counts; a file of that name falls through to the documents
    // folder.
    if (QFileInfo(QDir(current).filePath(QStringLiteral("base"))).isDir())
        return StartFolder(QDir::cleanPath(QDir(current).absolutePath()), false);
    return StartFolder(QDir::cleanPath(QDir(documents).filePath(kDocumentsFolderName)), true);
}

StartFolder StartFolder::choose(const QString &option)
{
    return choose(option, QDir::currentPath(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString StartFolder::shippedEmptyBase()
{
    // cleanPath folds the "..": a program in /opt/v/bin gives /opt/v/share/vedorin/data.bcs.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vedorin/data.bcs"));
}

QString StartFolder::prepare(const QString &shippedBase) const
{
    const Paths paths(m_path);
    // A folder given on the command line or found in the current folder is never filled in;
    // neither is one whose general base already exists.
    if (!m_inDocuments || QFileInfo::exists(paths.generalBase()))
        return {};
    const QString target = paths.generalBase();
    if (!QDir().mkpath(paths.baseFolder()))
        throw StoreError(QStringLiteral("Не удалось создать папку %1. Проверьте права на папку документов.")
                             .arg(QDir::toNativeSeparators(paths.baseFolder())));
    if (QFileInfo::exists(shippedBase)) {
        // Copied under a temporary name and renamed, so a failed copy leaves no half base.
        QFile shipped(shippedBase);
        if (!shipped.open(QIODevice::ReadOnly))
            throw StoreError(QStringLiteral("Не удалось создать общую базу %1").arg(QDir::toNativeSeparators(target)));
        // The copy is written under the temporary name and only renamed onto data.bcs once it is
        // complete.
        NewFile partial(target, QStringLiteral(".new"));
        partial.writeAll(shipped.readAll());
        partial.putNew();
        // An installed file may be read-only; the canteen's copy must be writable.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    } else {
        // No installed empty base beside the program: the base is made from the built-in schema.
        BaseFile::createEmpty(target);
    }
    // Returned only when a base was made here, so the caller tells the user once.
    return QStringLiteral("Файлы столовой хранятся в папке %1. Там создана пустая общая база; "
                          "меню дней и документы программа сохраняет туда же.")
        .arg(QDir::toNativeSeparators(m_path));
}
