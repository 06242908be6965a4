#include "InstanceGuard.h"

#include <QDir>
#include <QStandardPaths>

InstanceGuard::InstanceGuard(const QString &folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_path = dir + QStringLiteral("/Kolobrod_Menu.lock");
}

bool InstanceGuard::acquire()
{
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock left by a crashed run is taken over (QLockFile checks the pid).
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(10);
}
