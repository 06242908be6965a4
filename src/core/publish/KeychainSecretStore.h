#pragma once

#include "core/publish/SecretStore.h"

// The desktop's secret store through QtKeychain (the Secret Service or
// KWallet on Linux, the Credential Manager on Windows). Each call waits for
// for the store's answer: a store that is not there answers at once, a locked
// one (asking the user for the wallet's password) is waited for up to 30 s,
// with the wait told through the notice; then it reports Unavailable.
class KeychainSecretStore : public SecretStore
{
public:
    Result read(const QString &server, const QString &login, QString &password) override;
    bool write(const QString &server, const QString &login, const QString &password) override;
    bool remove(const QString &server, const QString &login) override;
    void setWaitNotice(std::function<void(bool waiting)> notice) override { m_notice = std::move(notice); }

private:
    std::function<void(bool)> m_notice;
};
