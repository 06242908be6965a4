#include "SiteMenuFile.h"

#include "Dialogue.h"
#include "Session.h"
#include "SiteMenu.h"
#include "SiteMenuFolder.h"
#include "SiteMenuWorkbook.h"

#include <QDir>
#include <QFileInfo>

QString SiteMenuFile::fileName(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-sm.xlsx");
}

QString SiteMenuFile::write(const QString &folder)
{
    const QDate date = Paths::dateFromText(m_session.state().dayDate);
    if (!m_session.state().isDayMode() || !date.isValid()) {
        m_session.dialogue().message(QStringLiteral("Файл для сайта пишется из меню дня: откройте меню дня."));
        return {};
    }
    m_warning.clear();
    const SiteMenu menu = SiteMenu::read(m_session, date);
    if (menu.isEmpty()) {
        m_session.dialogue().message(
            menu.leftOut.isEmpty()
                ? QStringLiteral("В меню дня не выбрано ни одного блюда: файл для сайта не записан.")
                : QStringLiteral("Файл для сайта не записан: у видов меню с выбранными блюдами (%1) приём пищи "
                                 "«не проверять». Задайте приём пищи на странице настроек, группа «Нормы питания».")
                      .arg(menu.leftOut.join(QStringLiteral(", "))));
        return {};
    }
    const QString target = SiteMenuFolder(m_session).target(folder);
    if (target.isEmpty())
        return {};
    const QString path = QDir(target).filePath(fileName(date));
    // Written beside its final name, then renamed over it in one step, as
    // every document is.
    SiteMenuWorkbook::write(menu, path);
    m_warning = warningOf(menu);
    return path;
}

QString SiteMenuFile::warningOf(const SiteMenu &menu)
{
    QStringList lines;
    if (!menu.unlabelled.isEmpty())
        lines << QStringLiteral("Без метки для сайта, записаны как есть: «%1». Метки задаются на странице настроек, "
                                "группа «Метки для сайта».")
                     .arg(menu.unlabelled.join(QStringLiteral("», «")));
    if (!menu.leftOut.isEmpty())
        lines << QStringLiteral("Не записаны виды меню с приёмом пищи «не проверять»: %1. Приём пищи задаётся на "
                                "странице настроек, группа «Нормы питания».")
                     .arg(menu.leftOut.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}
