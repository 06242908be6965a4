#pragma once

#include <string>

// Argon2id password hashes (libsodium's crypto_pwhash_str): the only form in
// which a password is kept.
namespace PasswordHash {

// Throws std::runtime_error when libsodium cannot start or runs out of memory.
std::string make(const std::string &password);
bool matches(const std::string &hash, const std::string &password);
// Spends the time of a check, for a login that does not exist, so a wrong
// login and a wrong password take as long.
void spendCheckTime(const std::string &password);

} // namespace PasswordHash
