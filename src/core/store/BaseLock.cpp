#include "BaseLock.h"

#include <QCoreApplication>

QString BaseLock::lockPath(const QString &basePath)
{
    return basePath + QStringLiteral(".lock");
}

void BaseLock::hold(const QString &basePath)
{
    release();
    auto lock = std::make_unique<QLockFile>(lockPath(basePath));
    // A lock left by a program that died is taken over (QLockFile checks the pid).
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        m_lock = std::move(lock);
}

void BaseLock::release()
{
    m_lock.reset();
}

QString BaseLock::holder(const QString &basePath)
{
    QLockFile lock(lockPath(basePath));
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return {};
    }
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return {};
    if (pid == QCoreApplication::applicationPid())
        return {};
    return QStringLiteral("%1, процесс %2").arg(app.isEmpty() ? QStringLiteral("программа") : app).arg(pid);
}
