#pragma once

#include "core/website/SiteMenuNotes.h"

#include <QDate>
#include <QString>
#include <QStringList>

class FileBatch;
class Session;

// "Файл для сайта": the day's menu as the spreadsheets schools publish in the
// folder "food" of their website, one per age category the day serves:
// YYYY-MM-DD-sm.xlsx for the younger pupils, YYYY-MM-DD-ss.xlsx for the older.
class SiteMenuFile
{
public:
    explicit SiteMenuFile(Session &session) : m_session(session) {}

    // The younger pupils' file of `date`.
    static QString fileName(const QDate &date);

    // Writes the files of the open day base into `folder` (made when
    // missing); an empty `folder` means the folder chosen in the settings,
    // which must exist, else "food" in the start folder, made when missing.
    // Both files are made and their names checked before either is written;
    // each is written beside its final name and put in place in one step.
    // Returns the paths written, or none after telling the user why nothing
    // was written. File and writer failures throw StoreError.
    QStringList write(const QString &folder = {});
    // After the files were written: what they could not take as it is, with
    // where to set it; empty when nothing.
    QString warning() const { return m_notes.warning(); }

    // The files of the open day base of `date`, made into `batch` under the
    // folder `target`; what they could not take goes into `notes`. Adds
    // nothing when no dish is chosen for a meal the files take.
    static void make(Session &day, const QDate &date, const QString &target, FileBatch &batch, SiteMenuNotes &notes);

private:
    Session &m_session;
    SiteMenuNotes m_notes;
};
