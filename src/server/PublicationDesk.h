#pragma once

#include "LockOut.h"
#include "MenuStore.h"
#include "PublicationProtocol.h"

#include <array>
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

    // What a connection remembers of the password it was admitted with: a
    // keyed hash of it and the account's stored hash then. The menu that
    // follows on the same connection is checked against these, so a
    // publication costs one Argon2 run, not two; a changed password or
    // another one still fails.
    struct Admission
    {
        std::string login;
        std::string accountHash;
        std::array<unsigned char, 32> password{};
    };

    PublicationDesk(MenuStore &store, LockOut &lockOut) : m_store(store), m_lockOut(lockOut) {}

    Answer answer(const PublicationProtocol::Message &message, const std::string &address, Admission &admission);

private:
    Answer checkedAnswer(const PublicationProtocol::Message &message, const std::string &address, Admission &admission);
    // The account when the login and password are right and neither the login
    // nor the address is locked out.
    std::optional<Account> admitted(const PublicationProtocol::Credentials &who, const std::string &address,
                                    Admission &admission);
    Answer publish(const PublicationProtocol::Message &message, const Account &account, const std::string &address);
    Answer withdraw(const PublicationProtocol::Message &message, const Account &account, const std::string &address);

    MenuStore &m_store;
    LockOut &m_lockOut;
};
