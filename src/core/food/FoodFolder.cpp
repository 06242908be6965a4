/*
 * Checks that a year's food folder may be written, reads the meal calendar and the typical menus,
 * and turns each menu, the calendar and the resource index into workbook bytes in one FileBatch.
 * On request it adds the files of every day menu of the year's school days. Nothing reaches the
 * disk until batch.write() at the end, which returns the names written. The notes gathered from
 * menus and days become the warning.
 */
#include "core/food/FoodFolder.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calendar/MealCalendar.h"
#include "core/food/MealCalendarWorkbook.h"
#include "core/food/ResourceIndex.h"
#include "core/food/ResourceIndexWorkbook.h"
#include "core/food/TypicalMenu.h"
#include "core/food/TypicalMenuWorkbook.h"
#include "core/store/FileBatch.h"
#include "core/website/SiteMenu.h"
#include "core/website/SiteMenuFile.h"
#include "core/website/SiteMenuFolder.h"

#include <QDir>

namespace {
// Appended to every refusal that comes from the calendar, so the user knows no file was touched.
const QString kNothingWritten = QStringLiteral(" Файлы папки food не записаны.");
} // namespace

// Returns the first reason that applies, in this order: day mode, no calendar, a year with no
// school days, a cycle problem. An empty result means writing may go on.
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
    // Cleared first, so a refused or abandoned write never reports the previous run's files or
    // warning.
    m_written.clear();
    m_warning.clear();
    const QString refused = refusal(year);
    if (!refused.isEmpty()) {
        m_session.dialogue().message(refused);
        return {};
    }
    // Read again after the refusal check, which has already confirmed that these rules are set and
    // serve the year.
    const CalendarRules rules = MealCalendar(m_session).read();
    const QList<TypicalMenu> menus = TypicalMenu::read(m_session, rules.length, rules.week, rules.menuStart());
    const QString target = SiteMenuFolder(m_session).target(folder);
    // An empty target ends the write here with no message from this method.
    if (target.isEmpty())
        return {};
    // Every file is made and every name checked before the first is written:
    // a damaged day base or a name taken by a link stops the lot.
    const QDir dir(target);
    FileBatch batch;
    SiteMenuNotes notes;
    for (const TypicalMenu &menu : menus) {
        // The file of the younger pupils is always there; the other only when a kind serves them.
        if (menu.age == NutritionNorms::Age::From12 && !menu.hasDishes())
            continue;
        const QString path = dir.filePath(menu.fileName(year));
        batch.add(path, TypicalMenuWorkbook::build(menu, path));
        notes.add(menu.notes);
    }
    const QString calendarPath = dir.filePath(MealCalendarWorkbook::fileName(year));
    // Every file is built into the batch first, so a failure while building throws before any file
    // is written.
    batch.add(calendarPath, MealCalendarWorkbook::build(rules, m_session.state().organizationName, year, calendarPath));
    const QString indexPath = dir.filePath(ResourceIndexWorkbook::fileName());
    batch.add(indexPath, ResourceIndexWorkbook::build(ResourceIndex(m_session).read(),
                                                      m_session.state().organizationName, today, indexPath));
    if (withDays)
        makeDays(year, rules, target, batch, notes);
    // The batch writes everything at once; m_written and m_warning are set only when it returns.
    m_written = batch.write();
    m_warning = notes.warning();
    return target;
}

void FoodFolder::makeDays(int year, const CalendarRules &rules, const QString &target, FileBatch &batch,
                          SiteMenuNotes &notes)
{
    const QDir base(m_session.paths().baseFolder());
    QList<QDate> days;
    // Day bases are found by their folder names: a name that parses as a date in the year and has
    // a day base counts as a day.
    for (const QString &name : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDate date = Paths::dateFromText(name);
        if (date.isValid() && date.year() == year && m_session.paths().dayBaseExists(name))
            days << date;
    }
    // Sorted so the day files are added in date order, whatever order the directory listing gives.
    std::sort(days.begin(), days.end());
    for (const QDate &date : days) {
        // Each day gets its own Session opened on that day's base, sharing the start folder and
        // the dialogue of the main session.
        Session day(m_session.paths().startFolder(), m_session.dialogue());
        day.openBase(Paths::dateText(date));
        if (!rules.isSchoolDay(date)) {
            // Only a day menu with dishes for the files is worth a word.
            SiteMenuNotes unused;
            // Notes are collected into a throwaway so that reading a day with no school adds
            // nothing but its date to noSchool.
            if (!SiteMenu::read(day, date, unused).isEmpty())
                notes.noSchool << Paths::dateText(date);
            continue;
        }
        SiteMenuFile::make(day, date, target, batch, notes);
    }
}
