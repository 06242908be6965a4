#pragma once

#include <map>
#include <string>

// The password checks waiting for or running on Argon2, counted per login and
// per address. A guess counts from when it is queued: over a share the
// message is refused at once, so a storm of guesses neither runs Argon2 for
// every one of them nor delays the checks of other schools.
class PendingChecks
{
public:
    static constexpr int kPerLogin = 2;
    static constexpr int kPerAddress = 4;

    // Counts a check; false (and nothing counted) when the login or the
    // address has its share queued already.
    bool take(const std::string &login, const std::string &address);
    // The check is done.
    void finish(const std::string &login, const std::string &address);

private:
    static void release(std::map<std::string, int> &counts, const std::string &key);

    std::map<std::string, int> m_byLogin;
    std::map<std::string, int> m_byAddress;
};
