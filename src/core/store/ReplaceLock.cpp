#include "core/store/ReplaceLock.h"

#include "core/store/BaseLock.h"
#include "core/store/Database.h"
#include "core/store/StoreError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

QString ReplaceLock::lockPath(const QString &basePath)
{
    return basePath + QStringLiteral(".replace.lock");
}

ReplaceLock::ReplaceLock(const QString &basePath, const std::function<void(bool)> &notice)
{
    auto lock = std::make_unique<QLockFile>(lockPath(basePath));
    lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(Database::busyWait());
    bool waiting = false;
    BaseLock::Holder holder;
    while (!lock->tryLock(0)) {
        holder = BaseLock::holderOfLockFile(lockPath(basePath));
        // A folder where no lock file can be made (read-only media) is
        // written by nobody: there is nothing to wait for.
        if (holder.isEmpty() && lock->error() != QLockFile::LockFailedError)
            return;
        const BaseLock::Abandoned abandoned = BaseLock::clearAbandonedLockFile(lockPath(basePath));
        if (abandoned == BaseLock::Abandoned::Cleared)
            continue;
        // A lock file that says nothing and is held, or a folder in its place,
        // is cleared by the user, not by waiting.
        if ((holder.leftOver && abandoned == BaseLock::Abandoned::No) || deadline.hasExpired())
            break;
        if (!waiting && notice)
            notice(true);
        waiting = true;
        QThread::msleep(50);
    }
    if (waiting && notice)
        notice(false);
    const QString base = QDir::toNativeSeparators(basePath);
    if (!lock->isLocked() && holder.leftOver)
        throw StoreError(
            holder.withAdvice(QStringLiteral("С базой %1 сейчас нельзя работать: %2.").arg(base, holder.who)));
    if (!lock->isLocked())
        throw StoreError(holder.withAdvice(
            QStringLiteral("База %1 сейчас заменяется другой программой (%2). Дождитесь, пока она закончит, и "
                           "повторите.")
                .arg(base, holder.isEmpty() ? QStringLiteral("другая программа") : holder.who)));
    m_lock = std::move(lock);
}
