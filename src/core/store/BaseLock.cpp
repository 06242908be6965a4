#include "BaseLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

QString BaseLock::lockPath(const QString &basePath)
{
    return basePath + QStringLiteral(".lock");
}

bool BaseLock::hold(const QString &basePath)
{
    release();
    auto lock = std::make_unique<QLockFile>(lockPath(basePath));
    // A lock left by a program that died is taken over (QLockFile checks the pid).
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

void BaseLock::release()
{
    m_lock.reset();
}

BaseLock::Holder BaseLock::holder(const QString &basePath)
{
    return holderOfLockFile(lockPath(basePath));
}

BaseLock::Holder BaseLock::holderOfLockFile(const QString &lockFile)
{
    const QString shown = QDir::toNativeSeparators(lockFile);
    const QFileInfo file(lockFile);
    if (file.isDir())
        return {QStringLiteral("на месте файла блокировки %1 лежит папка").arg(shown),
                QStringLiteral("Удалите папку %1 и повторите.").arg(shown), true};
    QLockFile lock(lockFile);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return {};
    }
    // A folder where no lock can be made (read-only media) holds no lock.
    if (!file.exists() && !file.isSymLink())
        return {};
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return {
            QStringLiteral("файл блокировки %1 пуст или не читается").arg(shown),
            QStringLiteral("Если ни одна программа не работает с этой базой, удалите файл %1 и повторите.").arg(shown),
            true};
    const QString program = app.isEmpty() ? QStringLiteral("программа") : app;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return {QStringLiteral("%1 на компьютере «%2», процесс %3").arg(program, host).arg(pid),
                QStringLiteral("Если на компьютере «%1» программа уже закрыта, удалите файл %2 и повторите.")
                    .arg(host, shown)};
    if (pid == QCoreApplication::applicationPid())
        return {};
    return {QStringLiteral("%1, процесс %2").arg(program).arg(pid), QString()};
}
