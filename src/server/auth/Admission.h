#pragma once

#include <array>
#include <string>

// A password found right: the login, the account's stored hash then, and a
// hash of the password under a key of this process alone, kept in place of
// the password itself. A later message matches only with the same login,
// the same stored hash (a changed password does not) and the same password.
struct Admission
{
    std::string login;
    std::string accountHash;
    std::array<unsigned char, 32> password{};

    bool matches(const Admission &other) const;
};
