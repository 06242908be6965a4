#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// The lock file beside a base ("data.bcs.lock") that a program holds for as
// long as it has the base open. Opening is never refused for it (two programs
// may work on one base, the engine's own locks keep them apart); replacing or
// deleting a base is, while another program holds it.
class BaseLock
{
public:
    // Who holds a lock file, in words for the user.
    struct Holder
    {
        QString who;           // "vedorin-cli, процесс 1234"; empty when nobody else does
        QString advice;        // how to clear a lock that may be left over; may be empty
        bool leftOver = false; // no living program can hold it (empty file, a folder): waiting is useless
        bool isEmpty() const { return who.isEmpty(); }
        // The advice on a line of its own after `message`.
        QString withAdvice(const QString &message) const
        {
            return advice.isEmpty() ? message : message + QLatin1Char('\r') + advice;
        }
    };

    // Holds the lock of the base at `basePath` unless another program does;
    // true when this program holds it now.
    bool hold(const QString &basePath);
    void release();

    // The other program holding the base at `basePath`; empty when none does
    // or only this program.
    static Holder holder(const QString &basePath);
    static QString lockPath(const QString &basePath);
    // Who holds the lock file `lockFile` itself (any lock file of this kind).
    static Holder holderOfLockFile(const QString &lockFile);

private:
    std::unique_ptr<QLockFile> m_lock;
};
