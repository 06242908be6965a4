#include "FoodFolder.h"

#include "Dialogue.h"
#include "MealCalendarWorkbook.h"
#include "ResourceIndex.h"
#include "ResourceIndexWorkbook.h"
#include "Session.h"
#include "TypicalMenu.h"
#include "TypicalMenuWorkbook.h"
#include "calendar/MealCalendar.h"
#include "website/SiteMenu.h"
#include "website/SiteMenuFile.h"
#include "website/SiteMenuFolder.h"

#include <QDir>

namespace {
const QString kNothingWritten = QStringLiteral(" Файлы папки food не записаны.");
} // namespace

QString FoodFolder::refusal(int year)
{
    if (m_session.state().isDayMode())
        return QStringLiteral("Папка food пишется из общей базы: выйдите из режима редактирования дня.");
    MealCalendar calendar(m_session);
    const CalendarRules rules = calendar.read();
    if (!rules.isSet())
        return rules.dayProblem(QDate()) + kNothingWritten;
    if (!rules.servesYear(year))
        return QStringLiteral("В %1 году по календарю питания нет учебных дней (первый день цикла %2).")
                   .arg(year)
                   .arg(Paths::dateText(rules.start)) +
               kNothingWritten;
    const QString cycle = calendar.cycleProblem();
    return cycle.isEmpty() ? QString() : cycle + kNothingWritten;
}

QString FoodFolder::write(int year, const QString &folder, bool withDays, const QDate &today)
{
    m_written.clear();
    m_warning.clear();
    const QString refused = refusal(year);
    if (!refused.isEmpty()) {
        m_session.dialogue().message(refused);
        return {};
    }
    const CalendarRules rules = MealCalendar(m_session).read();
    const QList<TypicalMenu> menus = TypicalMenu::read(m_session, rules.length, rules.week, today);
    const QString target = SiteMenuFolder(m_session).target(folder);
    if (target.isEmpty())
        return {};
    const QDir dir(target);
    QStringList unlabelled, notFound;
    for (const TypicalMenu &menu : menus) {
        // The file of the younger pupils is always there; the other only when a kind serves them.
        if (menu.age == NutritionNorms::Age::From12 && !menu.hasDishes())
            continue;
        m_written << dir.filePath(menu.fileName(year));
        TypicalMenuWorkbook::write(menu, m_written.last());
        unlabelled += menu.unlabelled;
        notFound += menu.notFound;
    }
    m_written << dir.filePath(MealCalendarWorkbook::fileName(year));
    MealCalendarWorkbook::write(rules, m_session.state().organizac, year, m_written.last());
    m_written << dir.filePath(ResourceIndexWorkbook::fileName());
    ResourceIndexWorkbook::write(ResourceIndex(m_session).read(), m_session.state().organizac, today, m_written.last());
    if (withDays)
        writeDays(year, target);
    unlabelled.removeDuplicates();
    notFound.removeDuplicates();
    QStringList lines;
    if (!unlabelled.isEmpty())
        lines << QStringLiteral("Без метки для сайта, записаны как есть: «%1». Метки задаются на странице настроек, "
                                "группа «Метки для сайта».")
                     .arg(unlabelled.join(QStringLiteral("», «")));
    if (!notFound.isEmpty())
        lines << QStringLiteral("В общей базе нет блюд дней цикла, в типовое меню не вошли:\n") +
                     notFound.join(QLatin1Char('\n'));
    m_warning = lines.join(QLatin1Char('\n'));
    return target;
}

void FoodFolder::writeDays(int year, const QString &target)
{
    const QDir base(m_session.paths().baseFolder());
    QList<QDate> days;
    for (const QString &name : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDate date = Paths::dateFromText(name);
        if (date.isValid() && date.year() == year && m_session.paths().dayBaseExists(name))
            days << date;
    }
    std::sort(days.begin(), days.end());
    for (const QDate &date : days) {
        Session day(m_session.paths().adr(), m_session.dialogue());
        day.NachUsl(Paths::dateText(date));
        if (SiteMenu::read(day, date).isEmpty())
            continue;
        const QString path = SiteMenuFile(day).write(target);
        if (!path.isEmpty())
            m_written << path;
    }
}
