/*
 * Wraps libsodium's string-form Argon2id hashing. Each entry point first makes sure the library is
 * started, so callers need no setup call.
 */
#include "server/auth/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace PasswordHash {

namespace {

void start()
{
    // sodium_init returns 1 when already started, so calling it before every hash costs little and
    // does not fail.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium не запускается");
}

} // namespace

std::string make(const std::string &password)
{
    start();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("не хватило памяти для хеша пароля");
    // crypto_pwhash_str writes a NUL-terminated string, which becomes the returned text.
    return out;
}

bool matches(const std::string &hash, const std::string &password)
{
    start();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void spendCheckTime(const std::string &password)
{
    // Made on the first call only, so just the first unknown login also pays for making the decoy
    // hash.
    static const std::string decoy = make("decoy");
    matches(decoy, password);
}

} // namespace PasswordHash
