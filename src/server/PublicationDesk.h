#pragma once

#include "LockOut.h"
#include "MenuStore.h"
#include "PublicationProtocol.h"

#include <string>

// What the server does with one message of a menu client: checks the login
// and password (every message carries them), keeps the lock-out of wrong
// passwords, files publications and withdrawals under the login's
// organisation, and says what to answer.
class PublicationDesk
{
public:
    struct Answer
    {
        std::string reply;  // sent whole in one write; empty: none
        bool close = false; // close the connection after the reply
    };

    PublicationDesk(MenuStore &store, LockOut &lockOut) : m_store(store), m_lockOut(lockOut) {}

    Answer answer(const PublicationProtocol::Message &message, const std::string &address);

private:
    Answer checkedAnswer(const PublicationProtocol::Message &message, const std::string &address);
    // The account when the login and password are right and neither the login
    // nor the address is locked out.
    std::optional<Account> admitted(const PublicationProtocol::Credentials &who, const std::string &address);
    Answer publish(const PublicationProtocol::Message &message, const Account &account, const std::string &address);
    Answer withdraw(const PublicationProtocol::Message &message, const Account &account, const std::string &address);

    MenuStore &m_store;
    LockOut &m_lockOut;
};
