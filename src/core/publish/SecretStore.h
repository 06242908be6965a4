#pragma once

#include <QString>
#include <functional>

// Where the server password is kept instead of the base: the desktop's
// secret store in the program, a map in the tests. Entries are keyed by the
// server's address and the login.
class SecretStore
{
public:
    enum class Result { Found, NotFound, Unavailable };

    virtual ~SecretStore() = default;
    // Found fills `password`; Unavailable means no store answered.
    virtual Result read(const QString &server, const QString &login, QString &password) = 0;
    // False when no store answered.
    virtual bool write(const QString &server, const QString &login, const QString &password) = 0;
    virtual bool remove(const QString &server, const QString &login) = 0;
    // Whether what is written here is still there after the program ends: a
    // password leaves a base only for a store that keeps it.
    virtual bool keepsAfterExit() const { return true; }
    // Told when a store that is there makes the program wait (a locked
    // wallet asking for its password) and when the wait is over.
    virtual void setWaitNotice(std::function<void(bool waiting)> notice) { Q_UNUSED(notice); }
};
