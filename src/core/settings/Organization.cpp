#include "core/settings/Organization.h"

#include "core/store/FileReplace.h"
#include "core/store/FileSystem.h"
#include "core/store/NewFile.h"
#include "core/store/Paths.h"
#include "core/store/ScratchFolder.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace Organization {

namespace {
const QString kNameKey = QStringLiteral("organization/name");
const QString kMakerKey = QStringLiteral("organization/maker_url");
// No address until one is set: the program has no public page to point to.
const QString kDefaultMaker;
} // namespace

QString name(const Paths &paths)
{
    QSettings ini(paths.organizationFile(), QSettings::IniFormat);
    return ini.value(kNameKey).toString();
}

namespace {

[[noreturn]] void notWritten(const QString &target, const QString &scratch, qint64 needed)
{
    const bool full = FileSystem::lastWriteWasDiskFull(scratch, needed);
    throw StoreError(NewFile::failure(target, full, FileSystem::describeError(FileSystem::lastError())));
}

StoreError notSettings(const QString &target)
{
    return StoreError(QStringLiteral("Файл %1 повреждён: это не файл настроек. Исправьте или удалите его и "
                                     "повторите; название организации не изменено.")
                          .arg(QDir::toNativeSeparators(target)));
}

bool readable(const QString &file)
{
    QSettings ini(file, QSettings::IniFormat);
    ini.allKeys(); // the file is read on first use, and only then judged
    return ini.status() == QSettings::NoError;
}

// The draft must hold every setting of the old file and the new name: a
// writer that ran out of room may report no error and leave it short.
bool holdsEverything(const QString &draft, const QString &target, const QString &name)
{
    const QSettings written(draft, QSettings::IniFormat);
    if (written.status() != QSettings::NoError || written.value(kNameKey).toString() != name)
        return false;
    const QSettings old(target, QSettings::IniFormat);
    const QStringList keys = old.allKeys();
    return std::all_of(keys.begin(), keys.end(),
                       [&](const QString &key) { return key == kNameKey || written.value(key) == old.value(key); });
}

} // namespace

void setName(const Paths &paths, const QString &name)
{
    // The settings are changed in a scratch copy and the result written whole
    // like every other file, so a full disk never leaves a cut INI behind.
    const QString target = paths.organizationFile();
    if (QFileInfo::exists(target) && !readable(target))
        throw notSettings(target);
    ScratchFolder scratch;
    const QString draft = scratch.filePath(QStringLiteral("vedorin.ini"));
    // Room for the copy, the writer's own new file and the file system's
    // blocks: with less free than this a failed write was for want of room.
    const qint64 needed = 2 * (QFileInfo(target).size() + name.toUtf8().size() * 3) + 64 * 1024;
    if (!scratch.isValid() || (QFileInfo::exists(target) && !QFile::copy(target, draft)))
        notWritten(target, scratch.isValid() ? scratch.path() : QDir::tempPath(), needed);
    {
        QSettings ini(draft, QSettings::IniFormat);
        ini.setValue(kNameKey, name);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            notWritten(target, scratch.path(), needed);
    }
    // Short for want of room, or a file whose settings do not survive being
    // read and written again: in neither case does it replace the old one.
    if (!holdsEverything(draft, target, name)) {
        if (FileSystem::lastWriteWasDiskFull(scratch.path(), needed))
            notWritten(target, scratch.path(), needed);
        throw notSettings(target);
    }
    QFile written(draft);
    if (!written.open(QIODevice::ReadOnly))
        notWritten(target, scratch.path(), needed);
    FileReplace::writeWhole(target, written.readAll());
}

QString makerAddress(const Paths &paths)
{
    QSettings ini(paths.organizationFile(), QSettings::IniFormat);
    return ini.value(kMakerKey, kDefaultMaker).toString();
}

} // namespace Organization
