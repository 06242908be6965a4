#pragma once

#include "core/store/RecordedStep.h"

#include <functional>

class Database;
struct sqlite3;
struct sqlite3_session;

// Records what each command — the outermost transaction on a base — changes,
// as one step that can be taken back: the changeset of its rows (SQLite's
// session extension), or, for a command that changes tables themselves, the
// whole base as it was before. Transactions and the database tell it where
// a command begins and ends; the history takes the finished step inside the
// command's own transaction, so the base and its history commit as one.
class ChangeRecorder
{
public:
    explicit ChangeRecorder(Database &db);
    ~ChangeRecorder();
    ChangeRecorder(const ChangeRecorder &) = delete;
    ChangeRecorder &operator=(const ChangeRecorder &) = delete;

    // Before a recorded command's transaction begins (the history is made
    // ready: no file may be attached inside a transaction).
    void onPrepare(std::function<void()> prepare) { m_prepare = std::move(prepare); }
    // A step that changed something, just before its command commits; a
    // failure to keep it fails the command.
    void onRecorded(std::function<void(RecordedStep &)> recorded) { m_recorded = std::move(recorded); }
    // A change made without a step (the program's own upkeep, such as a
    // password leaving the base for the desktop's store), just before it
    // commits; `before` is the base's stamp when its transaction began.
    void onUnrecorded(std::function<void(const BaseStamp &before)> unrecorded) { m_unrecorded = std::move(unrecorded); }
    // The outermost transaction ended, committed or rolled back.
    void onEnded(std::function<void(bool committed)> ended) { m_ended = std::move(ended); }

    // Rows: a changeset (a copy once tables change); Copy: the whole base
    // before the command; None: the program's own upkeep.
    enum class Mode { Rows, Copy, None };
    void prepare(Mode mode);
    void begin(Mode mode);
    // The step's name for the user; the outermost name given wins.
    void nameStep(const QString &name);
    void tablesAboutToChange();
    void tablesMayHaveChanged();
    void aboutToCommit();
    void committed();
    void rolledBack();

private:
    void endTracking();
    void endCopyHook();
    static void firstChange(void *self, sqlite3 *db, int op, const char *database, const char *table, long long oldKey,
                            long long newKey);
    QByteArray sequence();
    void reset();
    void ended(bool committed);

    Database &m_db;
    sqlite3_session *m_tracking = nullptr;
    bool m_active = false;
    bool m_record = false;
    RecordedStep m_step;
    bool m_haveBefore = false;
    bool m_copyHook = false;
    QString m_copyFailure;
    std::function<void()> m_prepare;
    std::function<void(RecordedStep &)> m_recorded;
    std::function<void(const BaseStamp &)> m_unrecorded;
    std::function<void(bool)> m_ended;
};
