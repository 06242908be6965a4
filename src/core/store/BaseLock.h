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
    // Holds the lock of the base at `basePath` unless another program does.
    void hold(const QString &basePath);
    void release();

    // The other program holding the base at `basePath` ("vedorin, процесс
    // 1234"); empty when none does or only this program.
    static QString holder(const QString &basePath);
    static QString lockPath(const QString &basePath);

private:
    std::unique_ptr<QLockFile> m_lock;
};
