#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// A whole base held in memory: what a command that changes tables leaves
// behind to be undone, and what puts the base back.
class BaseImage
{
public:
    BaseImage() = default;
    ~BaseImage();
    BaseImage(BaseImage &&other) noexcept;
    BaseImage &operator=(BaseImage &&other) noexcept;
    BaseImage(const BaseImage &) = delete;
    BaseImage &operator=(const BaseImage &) = delete;

    // The bytes of the base at `path` as it was last committed, without the
    // server password, read through a connection of its own: while a
    // command's transaction is open in another connection, that is the base
    // before the command.
    static QByteArray committedBytes(const QString &path);
    static BaseImage fromBytes(const QByteArray &bytes);
    QByteArray bytes() const;

    // The server password row: images never carry it, and one put back
    // keeps the password the base holds now.
    void setPassword(const QString &password);

    sqlite3 *handle() const { return m_db; }

private:
    static sqlite3 *openMemory();
    sqlite3 *m_db = nullptr;
};
