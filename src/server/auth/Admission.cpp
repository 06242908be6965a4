/*
 * Admissions match only on a non-empty login and equal stored hash, with the password hashes
 * compared in constant time.
 */
#include "server/auth/Admission.h"

#include <sodium.h>

bool Admission::matches(const Admission &other) const
{
    return !login.empty() && login == other.login && accountHash == other.accountHash &&
           sodium_memcmp(password.data(), other.password.data(), password.size()) == 0;
}
