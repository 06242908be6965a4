#pragma once

#include "core/store/BaseLock.h"
#include "core/store/ReplaceLock.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>

class HeldDialogue;
class Session;

// Day menus: a day base is a copy of the general base in base/<dd.mm.yyyy>/data.bcs.
// This class creates one from the general base, copies one day to another date,
// opens a day for editing and leaves it, and removes the days before a date.
// It talks to the user through the session's Dialogue (questions, "Готово",
// refusals) and tells the caller what happened, so a window handler only has to
// act on the outcome:
//
//   createMenu(date)      "Создать новое меню на день"  → lay out the general-base
//                         buttons afterwards whatever the outcome;
//   copyMenu(from, to)    "Выполнить" of the copy panel → close the panel on Done,
//                         keep it open otherwise;
//   deleteOldMenus(date)  "Выполнить" of "Удалить старое меню";
//   editDay(date)         "Редактировать данные на указанный день";
//   leaveEditing()        "Выйти из режима редактирования".
//
// Copies are made with SQLite's backup API, so a base that is open (and may be
// mid-write) is still copied consistently; a copy is first written beside the
// target and only then put in place, so a failed copy never costs the old day.
// The base that is open in the session, or in another program (its lock file),
// is never deleted or replaced.
// Failures of the file system or the engine throw StoreError with the message.
class DayMenus
{
public:
    enum class Outcome {
        Done,     // the work was done (and "Готово" shown where the command says so)
        Declined, // the user answered "Нет" to the question; nothing changed
        Refused,  // a check refused the command with a message; nothing changed
    };

    struct PurgeResult
    {
        Outcome outcome = Outcome::Declined;
        QStringList deleted;  // date texts of the day folders removed
        QStringList keptOpen; // date texts kept because their base is open
        QStringList skipped;  // folders left alone because their name is not a date
    };

    explicit DayMenus(Session &session) : m_session(session) {}

    // Whether the day base of `date` exists (the edit button shows then).
    bool dayExists(const QDate &date) const;

    // The day base of `date` as a fresh copy of the general base
    // (dataDemo.bcs when present, else data.bcs). An existing day base is
    // replaced only when the user answers "Да". With a `cycleDay` the copy is
    // filled from that cycle day (as kept in the same copy) before it is put
    // in place, so the day appears filled or not at all; `missing` receives
    // the dishes that were not found.
    Outcome createMenu(const QDate &date, int cycleDay = 0, QStringList *missing = nullptr);

    // The day base of `from` copied to `to`. Refused when `from`
    // has no day base or both are the same day; an existing day base of `to`
    // is replaced only when the user answers "Да". Done: close the copy panel.
    Outcome copyMenu(const QDate &from, const QDate &to);

    // After the user's "Да", removes every day folder of a date
    // before `before`, with everything in it. The folder of `before` itself,
    // folders whose names are not dates and the general base files stay; so
    // does the folder of the base open in the session, with a message.
    PurgeResult deleteOldMenus(const QDate &before);

    // Opens the day base of `date` (day mode). If it cannot be
    // opened, the general base is reopened before the error is passed on, so
    // the session is never left without a base.
    void editDay(const QDate &date);
    // Reopens the general base (general-base mode).
    void leaveEditing();

private:
    // The command-level checks of creating or copying onto `dateText`.
    // The day base of `dateText` replaced by a copy of `source` after the
    // checks and the question; `done` completes "Меню на … не …".
    // `fill`, when given, works on the copy before it is put in place.
    using Fill = std::function<void(const QString &copy)>;
    Outcome replaceDay(const QString &dateText, const QString &source, const QString &question, const QString &done,
                       const Fill &fill = {});
    // Fills the copy at `copy` from cycle day `number`; its messages are kept
    // in `held` until the day is in place.
    void fillFromCycle(const QString &copy, const QString &dateText, int number, HeldDialogue &held,
                       QStringList *missing);
    // Waits for another replacement of the day to end and holds it off until
    // this one is over.
    ReplaceLock lockDay(const QString &dateText);
    // Refuses (with a message) when the day is open here or in another
    // program; otherwise `held` holds the day base's lock.
    bool refuseReplacingOpenBase(const QString &dateText, BaseLock &held);
    // Deletes one day folder whole; the program holding it, if any, instead.
    BaseLock::Holder removeDay(const QString &dateText);
    // Deletes what purges that were stopped left renamed aside.
    static void removeLeftOverDeletions(const QDir &base);
    bool askReplace(const QString &dateText, const QString &question);
    // Consistent copy of the sound base file `source` as the day base of
    // `dateText`, put in place in one step; `done` completes the refusal
    // "Меню на … не …".
    void copyBaseInto(const QString &source, const QString &dateText, const QString &done, const Fill &fill);
    static QString heldMessage(const QString &dateText, const BaseLock::Holder &holder, const QString &what);
    bool isOpenBase(const QString &path) const;
    bool holdsOpenBase(const QString &folder) const;

    Session &m_session;
};
