#pragma once

#include "store/BaseLock.h"
#include "store/Database.h"
#include "store/TableAccess.h"

class Session;

// The general base while the session may have a day base open: what lives
// only in the general base (the website folder, the cycle days) is read and
// written here. With the general base open in the session its own connection
// is used, so one command never holds two connections to one file; otherwise
// a connection of its own is opened for as long as this object lives.
class GeneralBase
{
public:
    explicit GeneralBase(Session &session);
    GeneralBase(const GeneralBase &) = delete;
    GeneralBase &operator=(const GeneralBase &) = delete;

    Database &db() { return *m_db; }
    TableAccess &tables() { return *m_tables; }

private:
    BaseLock m_lock;
    Database m_own;
    TableAccess m_ownTables{m_own};
    Database *m_db;
    TableAccess *m_tables;
};
