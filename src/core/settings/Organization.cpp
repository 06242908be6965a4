#include "Organization.h"

#include "store/FileReplace.h"
#include "store/Paths.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace Organization {

namespace {
const QString kNameKey = QStringLiteral("organization/name");
const QString kMakerKey = QStringLiteral("organization/maker_url");
const QString kDefaultMaker = QStringLiteral("https://vedorin.example.ru");
} // namespace

QString name(const Paths &paths)
{
    QSettings ini(paths.organizationFile(), QSettings::IniFormat);
    return ini.value(kNameKey).toString();
}

void setName(const Paths &paths, const QString &name)
{
    // The settings are changed in a scratch copy and the result written whole
    // like every other file, so a full disk never leaves a cut INI behind.
    const QString target = paths.organizationFile();
    QTemporaryDir scratch;
    const QString draft = scratch.filePath(QStringLiteral("vedorin.ini"));
    if (!scratch.isValid() || (QFileInfo::exists(target) && !QFile::copy(target, draft)))
        throw StoreError(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(target)));
    {
        QSettings ini(draft, QSettings::IniFormat);
        ini.setValue(kNameKey, name);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw StoreError(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(target)));
    }
    QFile written(draft);
    if (!written.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(target)));
    FileReplace::writeWhole(target, written.readAll());
}

QString makerAddress(const Paths &paths)
{
    QSettings ini(paths.organizationFile(), QSettings::IniFormat);
    return ini.value(kMakerKey, kDefaultMaker).toString();
}

} // namespace Organization
