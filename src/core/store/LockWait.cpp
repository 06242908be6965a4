#include "core/store/LockWait.h"

#include "core/store/BaseLock.h"
#include "core/store/Database.h"
#include "core/store/StoreError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace LockWait {

void holdShared(BaseLock &lock, const QString &basePath, const std::function<void(bool)> &notice)
{
    const QDeadlineTimer deadline(Database::busyWait());
    bool waiting = false;
    while (!lock.hold(basePath)) {
        if (deadline.hasExpired()) {
            if (waiting && notice)
                notice(false);
            throw StoreError(QStringLiteral("База %1 сейчас заменяется другой программой. Дождитесь, пока она "
                                            "закончит, и повторите.")
                                 .arg(QDir::toNativeSeparators(basePath)));
        }
        if (!waiting && notice)
            notice(true);
        waiting = true;
        QThread::msleep(50);
    }
    if (waiting && notice)
        notice(false);
}

} // namespace LockWait
