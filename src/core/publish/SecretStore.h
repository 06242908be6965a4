#pragma once

#include <QString>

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
};
