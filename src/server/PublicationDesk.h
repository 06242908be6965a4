#pragma once

#include "protocol/PublicationProtocol.h"
#include "server/RefusalLog.h"
#include "server/auth/Admission.h"
#include "server/auth/LockOut.h"
#include "server/auth/PendingChecks.h"
#include "server/auth/RecentAdmissions.h"
#include "server/store/MenuStore.h"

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

    // What one login may publish, so one school cannot fill the store.
    struct Quota
    {
        long long menusPerDay = 200;
        long long sizePerMonth = 256LL * 1024 * 1024;
    };

    // No real login is longer; a longer one is refused before anything is
    // looked up or kept.
    static constexpr size_t kLoginMax = 64;

    // `checks`: where the Argon2 checks run; `parsing`: where the menus are
    // cleaned; `loop`: the server's loop, where everything else runs and
    // `done` is called.
    PublicationDesk(MenuStore &store, LockOut &lockOut, boost::asio::any_io_executor loop,
                    boost::asio::thread_pool &checks, boost::asio::thread_pool &parsing, Quota quota)
        : m_store(store), m_lockOut(lockOut), m_loop(std::move(loop)), m_checks(checks), m_parsing(parsing),
          m_quota(quota)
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
    // The login as a hash: a lock-out row's key has the same short length
    // whatever was sent.
    static std::string loginKey(const Check &c);
    static std::string addressKey(const Check &c) { return "address:" + c.address; }

    // Logs (at most once a minute per address) and says so when the login or
    // the address is locked out.
    bool lockedOut(const Check &check);
    void refuse(const Check &check, const std::string &why);
    void runCheck(Check check);
    void checked(bool right, Check &check);
    // The answer, or none when the publication goes on to be cleaned.
    std::optional<Answer> verdict(bool right, Check &check);
    std::optional<Answer> act(const Check &check);
    // The refusal when the login has used its quota; none while it has not.
    std::optional<Answer> overQuota(const Check &check);
    // Cleans the menu beside the loop, then files it on the loop.
    void clean(Check check);
    Answer publish(const Check &check, const PublishedMenu &menu);
    Answer withdraw(const PublicationProtocol::Message &message, const Account &account, const std::string &address);

    MenuStore &m_store;
    LockOut &m_lockOut;
    boost::asio::any_io_executor m_loop;
    boost::asio::thread_pool &m_checks;
    boost::asio::thread_pool &m_parsing;
    Quota m_quota;
    RecentAdmissions m_recent;
    PendingChecks m_pending;
    RefusalLog m_refusals;
};
