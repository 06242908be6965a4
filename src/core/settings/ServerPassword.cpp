/*
 * Moves the server password between a base's Setting row 6, a per-run map and the secret store.
 * open tries these in order: a password given for the run, a row-6 password, one already known
 * this run, then the store. remember only updates the map and queues one entry; flush later writes
 * that entry to the store. After the first unanswered store call, m_unavailable blocks all further
 * store calls, so the message is shown once.
 */
#include "core/settings/ServerPassword.h"

#include "core/Dialogue.h"
#include "core/publish/SecretStore.h"
#include "core/settings/BaseSettings.h"

namespace {
// The set_1 row where older bases keep the password.
constexpr int kPasswordRow = 6;
}

// For example, login "cook" and server "srv" give "cook@srv". Both the map and the moved check in
// flush compare keys by this text.
QString ServerPassword::key(const QString &server, const QString &login)
{
    return login + QLatin1Char('@') + server;
}

void ServerPassword::storeFailed(Dialogue &dialogue)
{
    if (m_unavailable)
        return;
    m_unavailable = true;
    dialogue.message(m_unavailableMessage);
}

QString ServerPassword::open(TableAccess &tables, const QString &server, const QString &login,
                             const QString &rowPassword, Dialogue &dialogue)
{
    if (m_given)
        return *m_given;
    if (!rowPassword.isEmpty()) {
        // A store that forgets at exit (the command line's memory) must not
        // take the only copy.
        if (m_store->keepsAfterExit()) {
            if (!m_unavailable && m_store->write(server, login, rowPassword)) {
                // Row 6 is emptied only after the store has accepted the password. m_stored
                // records the key without the password text.
                writeSetting(tables, QStringLiteral("set_1"), kPasswordRow, QString());
                m_stored = Entry{server, login, QString()};
            } else {
                storeFailed(dialogue);
            }
        }
        // The row's password serves this run even when the store refused it or forgets it at exit.
        m_known.insert(key(server, login), rowPassword);
        return rowPassword;
    }
    const auto kept = m_known.constFind(key(server, login));
    if (kept != m_known.constEnd())
        return *kept;
    // The store is not asked when it has already failed, or when the server or login part of the
    // key is empty.
    if (m_unavailable || server.isEmpty() || login.isEmpty())
        return QString();
    QString password;
    switch (m_store->read(server, login, password)) {
    case SecretStore::Result::Found:
        m_known.insert(key(server, login), password);
        m_stored = Entry{server, login, QString()};
        return password;
    case SecretStore::Result::NotFound:
        return QString();
    case SecretStore::Result::Unavailable:
        storeFailed(dialogue);
        return QString();
    }
    // Reached only if read returns a value outside the three cases above.
    return QString();
}

void ServerPassword::remember(const QString &server, const QString &login, const QString &password)
{
    m_known.insert(key(server, login), password);
    m_pending = Entry{server, login, password};
}

void ServerPassword::flush(Dialogue &dialogue)
{
    if (!m_pending)
        return;
    const Entry entry = *m_pending;
    m_pending.reset();
    if (m_unavailable)
        return;
    // moved: the store already holds an entry under another server or login, for example after the
    // address changed. That entry is removed first, and if the removal gets no answer nothing is
    // written.
    const bool moved = m_stored && key(m_stored->server, m_stored->login) != key(entry.server, entry.login);
    bool answered = true;
    if (moved)
        answered = m_store->remove(m_stored->server, m_stored->login);
    if (answered)
        answered = entry.password.isEmpty() ? m_store->remove(entry.server, entry.login)
                                            : m_store->write(entry.server, entry.login, entry.password);
    if (!answered) {
        storeFailed(dialogue);
        return;
    }
    // m_stored now follows what the store actually holds.
    if (entry.password.isEmpty())
        m_stored.reset();
    else
        m_stored = Entry{entry.server, entry.login, QString()};
}
