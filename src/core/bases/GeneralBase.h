#pragma once

#include "core/store/Database.h"
#include "core/store/TableAccess.h"

#include <memory>

class Session;

// The general base while the session may have a day base open: what lives
// only in the general base (the website folder, the cycle days) is read and
// written here. With the general base open in the session its own connection
// is used, so one command never holds two connections to one file; otherwise
// the general base is opened in a session of its own for as long as this
// object lives: by the same checked path as any base (real folders, no link,
// a base of this program, its lock), with its writes recorded as steps of the
// general base's history.
class GeneralBase
{
public:
    explicit GeneralBase(Session &session);
    ~GeneralBase();
    GeneralBase(const GeneralBase &) = delete;
    GeneralBase &operator=(const GeneralBase &) = delete;

    Database &db();
    TableAccess &tables();

private:
    std::unique_ptr<Session> m_own;
    Session *m_session;
};
