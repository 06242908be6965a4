#include "ServerPassword.h"

#include "Dialogue.h"
#include "publish/SecretStore.h"
#include "settings/BaseSettings.h"

namespace {
constexpr int kPasswordRow = 6;
}

QString ServerPassword::key(const QString &server, const QString &login)
{
    return login + QLatin1Char('@') + server;
}

void ServerPassword::storeFailed(Dialogue &dialogue)
{
    if (m_unavailable)
        return;
    m_unavailable = true;
    dialogue.message(QStringLiteral("Хранилище паролей недоступно. Пароль сервера будет храниться только "
                                    "до закрытия программы."));
}

QString ServerPassword::open(TableAccess &tables, const QString &server, const QString &login,
                             const QString &rowPassword, Dialogue &dialogue)
{
    if (m_given)
        return *m_given;
    if (!rowPassword.isEmpty()) {
        if (!m_unavailable && m_store->write(server, login, rowPassword))
            writeSetting(tables, QStringLiteral("set_1"), kPasswordRow, QString());
        else
            storeFailed(dialogue);
        m_known.insert(key(server, login), rowPassword);
        return rowPassword;
    }
    const auto kept = m_known.constFind(key(server, login));
    if (kept != m_known.constEnd())
        return *kept;
    if (m_unavailable || server.isEmpty() || login.isEmpty())
        return QString();
    QString password;
    switch (m_store->read(server, login, password)) {
    case SecretStore::Result::Found:
        m_known.insert(key(server, login), password);
        return password;
    case SecretStore::Result::NotFound:
        return QString();
    case SecretStore::Result::Unavailable:
        storeFailed(dialogue);
        return QString();
    }
    return QString();
}

void ServerPassword::save(const QString &server, const QString &login, const QString &password, Dialogue &dialogue)
{
    m_known.insert(key(server, login), password);
    if (m_unavailable)
        return;
    const bool stored = password.isEmpty() ? m_store->remove(server, login) : m_store->write(server, login, password);
    if (!stored)
        storeFailed(dialogue);
}
