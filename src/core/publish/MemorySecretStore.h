#pragma once

#include "core/publish/SecretStore.h"

#include <QHash>

// A secret store that lives in memory: the tests' store, and the session's
// default until the program gives it the desktop's one. It can play a store
// that does not answer.
class MemorySecretStore : public SecretStore
{
public:
    // `keepsAfterExit`: plays a desktop store (the tests) or is only memory.
    explicit MemorySecretStore(bool keepsAfterExit = true) : m_keeps(keepsAfterExit) {}
    bool keepsAfterExit() const override { return m_keeps; }

    Result read(const QString &server, const QString &login, QString &password) override
    {
        if (!m_available)
            return Result::Unavailable;
        const auto found = m_entries.constFind(key(server, login));
        if (found == m_entries.constEnd())
            return Result::NotFound;
        password = *found;
        return Result::Found;
    }
    bool write(const QString &server, const QString &login, const QString &password) override
    {
        if (m_available)
            m_entries.insert(key(server, login), password);
        return m_available;
    }
    bool remove(const QString &server, const QString &login) override
    {
        if (m_available)
            m_entries.remove(key(server, login));
        return m_available;
    }

    void setAvailable(bool available) { m_available = available; }
    int size() const { return int(m_entries.size()); }

private:
    static QString key(const QString &server, const QString &login) { return login + QLatin1Char('@') + server; }
    QHash<QString, QString> m_entries;
    bool m_available = true;
    bool m_keeps;
};
