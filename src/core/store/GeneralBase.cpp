#include "GeneralBase.h"

#include "Session.h"
#include "store/ReplaceLock.h"

GeneralBase::GeneralBase(Session &session)
{
    if (!session.state().isDayMode() && session.db().isOpen()) {
        m_db = &session.db();
        m_tables = &session.tables();
        return;
    }
    // Opened like any base a command writes to: not while it is being
    // replaced, and shown as held while this connection lives.
    const QString path = session.paths().generalBase();
    m_own.setBusyNotice(session.busyNotice());
    {
        const ReplaceLock replacing(path, session.busyNotice());
        m_own.open(path);
        m_lock.hold(path);
    }
    m_db = &m_own;
    m_tables = &m_ownTables;
}
