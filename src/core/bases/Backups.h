#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Database;
class Session;

// Copies of the general base in base/backup/data-YYYY-MM-DD.bcs: years of a
// canteen's work must survive a damaged disk sector or a wrong command. The
// copies are made with the engine's backup API, so a base that is open (and
// may be mid-write) is copied consistently; the last kKeep copies are kept.
class Backups
{
public:
    static constexpr int kKeep = 14;

    explicit Backups(Session &session) : m_session(session) {}

    QString folder() const;
    // The copies present, oldest first.
    QStringList list() const;

    // The copy of `day` unless there is one already (at most one a day).
    // Returns the path of the copy made, or empty when none was needed.
    QString takeDaily(const QDate &day = QDate::currentDate());
    // A copy now, replacing the copy of `day` if there is one. Returns its path.
    QString take(const QDate &day = QDate::currentDate());

    // Puts the copy `file` back as the general base after the user's "Да".
    // The current general base is copied first; refused with a message while
    // another program holds the general base or when `file` is no sound base.
    // Returns whether the base was replaced.
    bool restore(const QString &file);
    // Why `file` cannot be a copy to restore (a folder, missing); empty when it may.
    static QString copyProblem(const QString &file);

private:
    QString dailyPath(const QDate &day) const;
    // The copy of `day`, replacing one made before only when `replace`.
    QString make(const QDate &day, bool replace);
    // The session's connection to the general base, or `other` opened on it.
    Database &openGeneral(Database &other);
    // A consistent copy of the general base into `target`, put in place whole.
    void copyGeneralTo(Database &general, const QString &target);
    void prune();
    // The general base about to be replaced, kept in the backup folder: a
    // copy when it is sound, else the file itself moved aside
    // (data-damaged-YYYY-MM-DD-HHMMSS.bcs), which is said to the user.
    void keepCurrent(const QString &general);
    void putAside(const QString &base, const QString &aside);

    Session &m_session;
};
