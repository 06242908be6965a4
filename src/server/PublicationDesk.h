#pragma once

#include "Admission.h"
#include "LockOut.h"
#include "MenuStore.h"
#include "PublicationProtocol.h"
#include "RecentAdmissions.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/thread_pool.hpp>
#include <functional>
#include <optional>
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

    using Done = std::function<void(Answer)>;

    // `checks`: where the Argon2 checks run; `loop`: the server's loop, where
    // everything else runs and `done` is called.
    PublicationDesk(MenuStore &store, LockOut &lockOut, boost::asio::any_io_executor loop,
                    boost::asio::thread_pool &checks)
        : m_store(store), m_lockOut(lockOut), m_loop(std::move(loop)), m_checks(checks)
    {
    }

    // Answers the message through `done`, on the loop, once its password is
    // checked. `admission` belongs to the connection and outlives the call:
    // the menu that follows a "conec" on the same connection is checked
    // against it, so a publication costs one Argon2 run, not two.
    void answer(PublicationProtocol::Message message, const std::string &address, Admission &admission, Done done);

private:
    // A message on its way through the check.
    struct Check
    {
        PublicationProtocol::Message message;
        std::string address;
        std::optional<Account> account;
        Admission candidate; // the account's login and stored hash, the keyed hash of the password sent
        Admission *admission;
        Done done;
    };
    static std::string loginKey(const Check &c) { return "login:" + c.message.who.login; }
    static std::string addressKey(const Check &c) { return "address:" + c.address; }

    // Logs and says so when the login or the address is locked out.
    bool lockedOut(const Check &check);
    void checked(bool right, Check &check);
    Answer verdict(bool right, Check &check);
    Answer act(const PublicationProtocol::Message &message, const Account &account, const std::string &address);
    Answer publish(const PublicationProtocol::Message &message, const Account &account, const std::string &address);
    Answer withdraw(const PublicationProtocol::Message &message, const Account &account, const std::string &address);

    MenuStore &m_store;
    LockOut &m_lockOut;
    boost::asio::any_io_executor m_loop;
    boost::asio::thread_pool &m_checks;
    RecentAdmissions m_recent;
};
