#pragma once

#include "core/store/FileSystem.h"

#include <QString>

// The lock file beside a base ("data.bcs.lock"). Every program that has the
// base open holds it shared for as long as it does, so any number of them may
// work on one base (the engine's own locks keep their writes apart); a
// program that replaces or deletes the base must hold it alone, and so learns
// of every program that has the base open, not only of the first one. The
// file also names the last program that took it, for the messages.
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

    BaseLock() = default;
    ~BaseLock();
    BaseLock(const BaseLock &) = delete;
    BaseLock &operator=(const BaseLock &) = delete;

    // Shares the lock of the base at `basePath` with the other programs that
    // have it open. False only while a program replacing the base holds it
    // alone; a folder where no lock file can be made holds no lock (true).
    bool hold(const QString &basePath);
    // Holds the lock alone: empty when this object now does, else the other
    // program that has the base open (and nothing is held).
    Holder holdAlone(const QString &basePath);
    void release();

    // The other program holding the base at `basePath`; empty when none does
    // or only this program.
    static Holder holder(const QString &basePath);
    static QString lockPath(const QString &basePath);
    // Who holds the pid lock file `lockFile` (a replacement lock).
    static Holder holderOfLockFile(const QString &lockFile);
    // A pid lock file left empty by a program killed between making it and
    // writing its name: nobody holds its native lock. Such a file is deleted
    // once it is a moment old (Cleared); an empty file still held, or younger,
    // may be a living program's that is writing its name (Wait).
    enum class Abandoned { No, Wait, Cleared };
    static Abandoned clearAbandonedLockFile(const QString &lockFile);

private:
    enum class Taken { Yes, Refused, NoFile };
    Taken take(const QString &basePath, FileSystem::LockKind kind);
    void drop();
    Holder heldElsewhere(bool lockedByOthers);
    void writeOwnName();

    int m_handle = -1;
    bool m_named = false;
    QString m_path;
};
