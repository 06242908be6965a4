#include "SiteMenuFile.h"

#include "Dialogue.h"
#include "Session.h"
#include "SiteMenu.h"
#include "SiteMenuFolder.h"
#include "SiteMenuWorkbook.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

QString SiteMenuFile::fileName(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-sm.xlsx");
}

QString SiteMenuFile::targetFolder(const QString &folder)
{
    // A folder chosen in the settings may be a mounted website folder: when it
    // is missing, nothing is made in its place. The others are made.
    SiteMenuFolder setting(m_session);
    const QString stored = folder.isEmpty() ? setting.stored() : QString();
    if (!stored.isEmpty()) {
        if (QFileInfo(stored).isDir())
            return QDir(stored).absolutePath();
        m_session.dialogue().message(QStringLiteral("Папка для файла сайта не найдена:\n%1\n"
                                                    "Проверьте папку на странице настроек.")
                                         .arg(QDir::toNativeSeparators(stored)));
        return {};
    }
    const QString made = folder.isEmpty() ? setting.defaultFolder() : folder;
    if (!QDir().mkpath(made))
        throw StoreError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(made)));
    return QDir(made).absolutePath();
}

QString SiteMenuFile::write(const QString &folder)
{
    const QDate date = Paths::dateFromText(m_session.state().dayDate);
    if (!m_session.state().isDayMode() || !date.isValid()) {
        m_session.dialogue().message(QStringLiteral("Файл для сайта пишется из меню дня: откройте меню дня."));
        return {};
    }
    const SiteMenu menu = SiteMenu::read(m_session, date);
    if (menu.rows.isEmpty()) {
        m_session.dialogue().message(
            QStringLiteral("В меню дня не выбрано ни одного блюда: файл для сайта не записан."));
        return {};
    }
    const QString target = targetFolder(folder);
    if (target.isEmpty())
        return {};
    const QString path = QDir(target).filePath(fileName(date));

    // The writer makes the workbook in a scratch folder; QSaveFile then puts
    // it in place under its final name in one step.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw StoreError(QStringLiteral("Не удалось создать временную папку: %1").arg(scratch.errorString()));
    const QString draft = scratch.filePath(QStringLiteral("menu.xlsx"));
    SiteMenuWorkbook::write(menu, draft);
    QFile made(draft);
    QSaveFile out(path);
    if (!made.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(made.readAll()) < 0 ||
        !out.commit())
        throw StoreError(
            QStringLiteral("Не удалось записать файл %1: %2").arg(QDir::toNativeSeparators(path), out.errorString()));
    return path;
}
