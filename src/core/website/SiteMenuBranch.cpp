#include "core/website/SiteMenuBranch.h"

#include "core/bases/GeneralSetting.h"

QString SiteMenuBranch::stored()
{
    return GeneralSetting::read(m_session, kSettingRow);
}

void SiteMenuBranch::store(const QString &branch)
{
    GeneralSetting::write(m_session, kSettingRow, branch);
}
