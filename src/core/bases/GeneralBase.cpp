#include "core/bases/GeneralBase.h"

#include "core/Session.h"

GeneralBase::GeneralBase(Session &session) : m_session(&session)
{
    if (!session.state().isDayMode() && session.db().isOpen())
        return;
    m_own = std::make_unique<Session>(session.paths().startFolder(), session.dialogue());
    m_own->openBase(QString());
    m_session = m_own.get();
}

GeneralBase::~GeneralBase() = default;

Database &GeneralBase::db()
{
    return m_session->db();
}

TableAccess &GeneralBase::tables()
{
    return m_session->tables();
}
