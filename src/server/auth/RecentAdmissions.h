#pragma once

#include "server/auth/Admission.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_map>

// The logins whose password passed the Argon2 check lately. The editor sends
// each kind on a connection of its own, so a school publishing its three
// kinds pays one check, not three — at district scale the checks are the
// server's whole cost. A wrong password forgets the login; a changed one no
// longer matches the stored hash. Kept for kKept at most, kMax logins.
class RecentAdmissions
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::minutes kKept{10};
    static constexpr std::size_t kMax = 10000;

    bool admits(const Admission &candidate, Clock::time_point now) const;
    void remember(const Admission &admission, Clock::time_point now);
    void forget(const std::string &login) { m_kept.erase(login); }

private:
    struct Kept
    {
        Admission admission;
        Clock::time_point until;
    };
    void forgetExpired(Clock::time_point now);

    std::unordered_map<std::string, Kept> m_kept;
};
