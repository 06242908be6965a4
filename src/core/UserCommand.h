#pragma once

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/store/StoreError.h"
#include "core/store/Transaction.h"

#include <QString>

// Runs one user command as one transaction. A refusal or an engine or file
// error (see StoreError.h) rolls the whole command back, so the base is
// exactly as it was before, and is told to the user with `failure` (what was
// not done) followed by the error's own words. Returns whether the command
// was done; the caller's window stays usable.
// Tells a refusal through the dialogue when there is one; true when there was.
inline bool tellRefusal(Session &session, const QString &refusal)
{
    if (refusal.isEmpty())
        return false;
    session.dialogue().message(refusal);
    return true;
}

// `step` names the command in the base's history, for undo.
template <class Work> bool runUserCommand(Session &session, const QString &step, const QString &failure, Work &&work)
{
    try {
        Transaction t(session.db(), step);
        work();
        t.commit();
        return true;
    } catch (const StoreError &e) {
        session.dialogue().message(failure + QStringLiteral("\nБаза осталась без изменений.\n") + e.message());
        return false;
    }
}
