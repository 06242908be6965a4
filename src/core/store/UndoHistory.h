#pragma once

#include "RecordedStep.h"

#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>

struct sqlite3;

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
// are and the steps outlive the program. Holds the last kMaxSteps steps and
// at most kMaxBytes; older steps go first. The file is made with the first
// step; a base put in place of the one it belonged to drops it.
class UndoHistory
{
public:
    static constexpr int kMaxSteps = 100;
    static constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;

    UndoHistory() = default;
    ~UndoHistory();
    UndoHistory(const UndoHistory &) = delete;
    UndoHistory &operator=(const UndoHistory &) = delete;

    static QString pathFor(const QString &basePath);
    // Deletes the history of the base at `basePath`: a base put in its
    // place starts with none.
    static void removeFor(const QString &basePath);

    // The history of the base at `basePath`, whose stamp is `now`.
    void open(const QString &basePath, const BaseStamp &now);
    void close();
    bool isOpen() const { return !m_basePath.isEmpty(); }

    // A command's step; the steps undone before it can no longer be redone.
    // A base changed since the history last saw it keeps none of the steps
    // before: they no longer fit it.
    void record(RecordedStep &&step);
    // A change of the program's own (not a step) after the history's last look.
    void adopt(const BaseStamp &before, const BaseStamp &after);

    QList<HistoryEntry> entries();
    // The names of the steps undo and redo would take; empty when none.
    QString nextUndoName();
    QString nextRedoName();
    // Called after every change of the history (a step recorded, undone,
    // done again, another base's history opened).
    void onChanged(std::function<void()> changed) { m_changed = std::move(changed); }
    std::optional<StoredStep> nextUndo();
    std::optional<StoredStep> nextRedo();
    // Marks the step undone (or done again) and what the base is now;
    // `after` keeps the base as the step left it, for a step that changed tables.
    void markUndone(qint64 id, bool undone, const BaseStamp &now, const QByteArray &after = QByteArray());
    // The base as the history last saw it.
    BaseStamp lastSeen();

private:
    bool openFile(bool create);
    void recordStep(const RecordedStep &step);
    void exec(const char *sql);
    void setLastSeen(const BaseStamp &stamp);
    void keepWithinLimits();
    std::optional<StoredStep> load(const char *sql);
    QString name(const char *sql);
    void changed();
    [[noreturn]] void fail();

    QString m_basePath;
    sqlite3 *m_db = nullptr;
    std::function<void()> m_changed;
};
