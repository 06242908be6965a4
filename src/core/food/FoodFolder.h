#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class FileBatch;
class Session;
struct CalendarRules;
struct SiteMenuNotes;

// "Папка food": the files of the school website's food folder for a year —
// the typical menu of each age group served (tmYYYY-sm.xlsx, tmYYYY-ss.xlsx),
// the meal calendar (kpYYYY.xlsx) and the resource index (findex.xlsx), and on
// request the daily files (one per age category) of every day menu of the
// year's school days — into the folder of the website files. Every file is
// made and every name checked before the first is written; each file is
// written whole, and a failure part way names the files written.
class FoodFolder
{
public:
    explicit FoodFolder(Session &session) : m_session(session) {}

    // Writes the files of `year` into `folder` (the rule of the website
    // files: empty means the folder chosen in the settings, else "food" in
    // the start folder). `today` is the date findex.xlsx carries; the typical
    // menus carry the day the calendar's menu is valid from. Returns the
    // folder written, or empty after telling the user why nothing was
    // written. File and writer failures throw StoreError.
    QString write(int year, const QString &folder, bool withDays, const QDate &today);
    // The files written by the last write, in order.
    QStringList written() const { return m_written; }
    // After a write: dishes and texts the files could not take as they are;
    // empty when none.
    QString warning() const { return m_warning; }

private:
    QString refusal(int year);
    void makeDays(int year, const CalendarRules &rules, const QString &target, FileBatch &batch, SiteMenuNotes &notes);
    Session &m_session;
    QStringList m_written;
    QString m_warning;
};
