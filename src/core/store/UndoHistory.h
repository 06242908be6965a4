#pragma once

#include "core/store/RecordedStep.h"

#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>

class Database;

// One step of a base's history as the user sees it.
struct HistoryEntry
{
    qint64 id = 0;
    QString name;
    QDateTime made;
    bool undone = false;
};

// A step taken from the history to be undone or done again.
struct StoredStep
{
    qint64 id = 0;
    RecordedStep step;
};

// The history of one base: its steps, newest last, kept beside it in a file of
// its own ("data.bcs.undo"), so the base's format and its copies stay as they
// are and the steps outlive the program. The file is attached to the base's
// own connection, both under the rollback journal: a step is recorded, marked
// undone or done again in the very transaction that changes the base, and
// SQLite's super-journal commits the two files as one. Holds the last
// kMaxSteps steps and at most kMaxBytes; the steps farthest from the base's
// present go first.
class UndoHistory
{
public:
    static constexpr int kMaxSteps = 100;
    static constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;

    UndoHistory() = default;
    UndoHistory(const UndoHistory &) = delete;
    UndoHistory &operator=(const UndoHistory &) = delete;

    static QString pathFor(const QString &basePath);
    // Deletes the history of the base at `basePath`: a base put in its
    // place starts with none.
    static void removeFor(const QString &basePath);

    // The history of the open base `db`, attached when its file exists.
    void open(Database &db);
    void close();
    bool isOpen() const { return m_base != nullptr; }
    // Why steps cannot be kept now (the file cannot be opened or made);
    // empty when they can.
    QString unavailable() const { return m_unavailable; }

    // Makes the file (with the first step) and attaches it; called before a
    // recorded command's transaction begins. A history that cannot be made
    // is told once and left alone; the command goes on without a step.
    void prepareToRecord();

    // Inside the command's transaction: its step, with the base's stamp as
    // the commit will leave it. The steps undone before it can no longer be
    // redone; a base changed since the history last saw it keeps none of
    // the steps before (they no longer fit it) and gets a new identity.
    void record(RecordedStep &step);
    // Inside a transaction of the program's own upkeep (not a step).
    void adopt(const BaseStamp &before);
    // Inside the undo's (redo's) transaction: marks the step undone (done
    // again); `before` is the base's stamp when the transaction began;
    // `after` keeps the base as the step left it, for a copy step.
    void markUndone(qint64 id, bool undone, const BaseStamp &before, const QByteArray &after = QByteArray());

    // Consecutive row steps given the same key (the keystrokes of one field)
    // join one step, until the key changes or is cleared.
    void joinSteps(const QString &key) { m_joinKey = key; }
    void endJoining() { m_joinKey.clear(); }

    QList<HistoryEntry> entries();
    // The names of the steps undo and redo would take; empty when none.
    QString nextUndoName();
    QString nextRedoName();
    // Called after every change of the history has been committed (a step
    // recorded, undone, done again, another base's history opened).
    void onChanged(std::function<void()> changed) { m_changed = std::move(changed); }
    // A message for the user about the history itself (it cannot be kept).
    void onNotice(std::function<void(const QString &)> notice) { m_notice = std::move(notice); }
    // The transaction that wrote the history ended.
    void transactionEnded(bool committed);
    std::optional<StoredStep> nextUndo();
    std::optional<StoredStep> nextRedo();
    // The base as the history last saw it.
    BaseStamp lastSeen();

private:
    bool attach(bool create);
    bool makeFile();
    void detach();
    void giveUp(const QString &reason);
    void startAgain(const QString &why);
    bool insertJoined(const RecordedStep &step);
    void insertStep(const RecordedStep &step);
    void exec(const char *sql);
    void setLastSeen(const BaseStamp &stamp);
    BaseStamp afterCommit(const BaseStamp &before, quint32 identity);
    bool checkSchema();
    void keepWithinLimits(qint64 touched);
    std::optional<StoredStep> load(const char *sql);
    QString name(const char *sql);
    void changed();
    [[noreturn]] void fail();

    struct sqlite3 *db() const;

    Database *m_base = nullptr;
    bool m_attached = false;
    QString m_basePath;
    QString m_unavailable;
    QString m_joinKey;
    bool m_written = false;
    std::function<void()> m_changed;
    std::function<void(const QString &)> m_notice;
};
