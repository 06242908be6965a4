#pragma once

#include <QHash>
#include <QString>
#include <optional>

class Dialogue;
class SecretStore;
class TableAccess;

// The server password lives in the secret store, keyed by the server's
// address and the login, never in the base: a base carries it to every day
// folder, where the forms are handed around. A base that still holds one in
// Setting row 6 gives it to the store when opened, and row 6 is emptied only
// once a store that keeps it after the program ends has taken it. When no
// store answers, the user is told once and the password is kept for this run
// only.
class ServerPassword
{
public:
    explicit ServerPassword(SecretStore &store) : m_store(&store) {}
    void setStore(SecretStore &store) { m_store = &store; }
    // A password given from outside for this run (the command line's
    // environment): every base then uses it, and neither the store nor the
    // bases are touched.
    void useForThisRun(const QString &password) { m_given = password; }

    // On opening a base whose settings name `server` and `login`: the password
    // of row 6 (`rowPassword`) moves to the store and row 6 is emptied (in the
    // caller's transaction); with row 6 empty the store's password is read.
    // Returns the password for the session. Row 6 keeps its password while no
    // store can take it, so nothing is lost.
    QString open(TableAccess &tables, const QString &server, const QString &login, const QString &rowPassword,
                 Dialogue &dialogue);
    // A password typed, or the server or login it belongs to changed: known
    // at once for this run, written to the store by flush().
    void remember(const QString &server, const QString &login, const QString &password);
    // Writes what remember() kept to the store once (when the field is left
    // or the page closed, not at every key): under its present key, and the
    // entry under the key it was kept under before is deleted.
    void flush(Dialogue &dialogue);
    // The words used when no store answers (the command line names its
    // environment variable).
    void setUnavailableMessage(const QString &text) { m_unavailableMessage = text; }

private:
    struct Entry
    {
        QString server;
        QString login;
        QString password;
    };
    void storeFailed(Dialogue &dialogue);
    static QString key(const QString &server, const QString &login);

    SecretStore *m_store;
    bool m_unavailable = false;
    std::optional<QString> m_given;
    // Passwords known in this run, by key: the store is asked once, and
    // without a store they live here only.
    QHash<QString, QString> m_known;
    // What remember() kept and flush() has not written yet.
    std::optional<Entry> m_pending;
    // The key the store holds the password under, as far as this run knows.
    std::optional<Entry> m_stored;
    QString m_unavailableMessage = QStringLiteral("Хранилище паролей недоступно. Пароль сервера будет храниться только "
                                                  "до закрытия программы.");
};
