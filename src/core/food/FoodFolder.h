#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Session;

// "Папка food": the files of the school website's food folder for a year —
// the typical menu of each age group served (tmYYYY-sm.xlsx, tmYYYY-ss.xlsx),
// the meal calendar (kpYYYY.xlsx) and the resource index (findex.xlsx), and on
// request the daily file of every day menu of the year with chosen dishes —
// into the folder of the website files. Everything is checked before the
// first file is written; each file is written whole.
class FoodFolder
{
public:
    explicit FoodFolder(Session &session) : m_session(session) {}

    // Writes the files of `year` into `folder` (the rule of the website
    // files: empty means the folder chosen in the settings, else "food" in
    // the start folder). `today` is the date the files carry. Returns the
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
    void writeDays(int year, const QString &target);
    Session &m_session;
    QStringList m_written;
    QString m_warning;
};
