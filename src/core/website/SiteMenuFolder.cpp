#include "core/website/SiteMenuFolder.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/bases/GeneralSetting.h"
#include "core/store/FileSystem.h"
#include "core/store/RealFolders.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFileInfo>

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
    return QDir(m_session.paths().startFolder()).filePath(QStringLiteral("food"));
}

QString SiteMenuFolder::target(const QString &folder)
{
    // A folder chosen in the settings may be a mounted website folder: when it
    // is missing, nothing is made in its place. The others are made.
    const QString chosen = folder.isEmpty() ? stored() : QString();
    if (!chosen.isEmpty()) {
        if (QFileInfo(chosen).isDir())
            return QDir(chosen).absolutePath();
        m_session.dialogue().message(QStringLiteral("Папка для файла сайта не найдена:\n%1\n"
                                                    "Проверьте папку на странице настроек.")
                                         .arg(QDir::toNativeSeparators(chosen)));
        return {};
    }
    // The start folder's own "food" is a real folder in it; a folder named
    // with --out is the user's choice and is made where it says.
    if (folder.isEmpty()) {
        RealFolders::make(m_session.paths().startFolder(), defaultFolder());
        return QDir(defaultFolder()).absolutePath();
    }
    RealFolders::makeNamed(folder);
    return QDir(folder).absolutePath();
}
