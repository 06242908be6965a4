#pragma once

#include "core/store/UndoHistory.h"

#include <QString>

class Session;

// Undo and redo of the open base's steps. Each is a user command of its own:
// all or nothing, refused with the base untouched when the base was changed
// since the step by anything that did not record it.
class BaseHistory
{
public:
    explicit BaseHistory(Session &session) : m_session(session) {}

    // False, told to the user, when there is nothing to undo or it is refused.
    bool undo();
    bool redo();

    // The names of the steps undo and redo would take; empty when none.
    QString nextUndoName();
    QString nextRedoName();
    // The steps, newest first.
    QList<HistoryEntry> entries();

private:
    bool replay(bool backwards);
    void replayStep(const StoredStep &stored, bool backwards);
    BaseStamp refuseForeignChange();
    void keepPlace();

    Session &m_session;
};
