#include "SiteMenuFolder.h"

#include "Session.h"
#include "bases/GeneralSetting.h"

#include <QDir>

QString SiteMenuFolder::stored()
{
    return GeneralSetting::read(m_session, kSettingRow);
}

void SiteMenuFolder::store(const QString &folder)
{
    GeneralSetting::write(m_session, kSettingRow, folder);
}

QString SiteMenuFolder::defaultFolder() const
{
    return QDir(m_session.paths().adr()).filePath(QStringLiteral("food"));
}
