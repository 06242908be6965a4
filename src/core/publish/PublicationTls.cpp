#include "core/publish/PublicationTls.h"

#include <QSettings>

namespace {

const QString kEnabledKey = QStringLiteral("publication/tls");
const QString kCertificateKey = QStringLiteral("publication/tlsCertificate");

} // namespace

PublicationTls PublicationTls::read(const QString &iniFile)
{
    const QSettings ini(iniFile, QSettings::IniFormat);
    return {ini.value(kEnabledKey, false).toBool(), ini.value(kCertificateKey).toString()};
}

bool PublicationTls::write(const QString &iniFile) const
{
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.setValue(kEnabledKey, enabled);
    if (certificateFile.isEmpty())
        ini.remove(kCertificateKey);
    else
        ini.setValue(kCertificateKey, certificateFile);
    ini.sync();
    return ini.status() == QSettings::NoError;
}
