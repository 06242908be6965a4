#pragma once

#include "SecretStore.h"

// The desktop's secret store through QtKeychain (the Secret Service or
// KWallet on Linux, the Credential Manager on Windows). Each call waits for
// the store at most a few seconds, so a desktop without a store never hangs
// the program; it then reports Unavailable.
class KeychainSecretStore : public SecretStore
{
public:
    Result read(const QString &server, const QString &login, QString &password) override;
    bool write(const QString &server, const QString &login, const QString &password) override;
    bool remove(const QString &server, const QString &login) override;
};
