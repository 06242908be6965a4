#include "Organization.h"

#include "store/Paths.h"
#include "store/StoreError.h"

#include <QSettings>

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
    QSettings ini(paths.organizationFile(), QSettings::IniFormat);
    ini.setValue(kNameKey, name);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw StoreError(QStringLiteral("Не удалось записать файл %1").arg(paths.organizationFile()));
}

QString makerAddress(const Paths &paths)
{
    QSettings ini(paths.organizationFile(), QSettings::IniFormat);
    return ini.value(kMakerKey, kDefaultMaker).toString();
}

} // namespace Organization
