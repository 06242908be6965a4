#include "GeneralBase.h"

#include "Session.h"

GeneralBase::GeneralBase(Session &session)
{
    if (!session.state().isDayMode() && session.db().isOpen()) {
        m_db = &session.db();
        m_tables = &session.tables();
        return;
    }
    m_own.open(session.paths().generalBase());
    m_db = &m_own;
    m_tables = &m_ownTables;
}
