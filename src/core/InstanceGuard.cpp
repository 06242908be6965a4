#include "core/InstanceGuard.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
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

InstanceGuard::~InstanceGuard() = default;

bool InstanceGuard::acquire()
{
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock left by a crashed run is taken over (QLockFile checks the pid).
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(10);
}

QString InstanceGuard::serverName() const
{
#ifdef Q_OS_WIN
    // A pipe name, unique per user through the runtime folder's path.
    return QStringLiteral("Kolobrod_Menu-%1").arg(qHash(m_path));
#else
    return m_path.left(m_path.size() - 4) + QStringLiteral("socket");
#endif
}

void InstanceGuard::listen(std::function<void()> activate)
{
    m_server = std::make_unique<QLocalServer>();
    // A socket left by a crashed run would block listening.
    QLocalServer::removeServer(serverName());
    QLocalServer *server = m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, activate = std::move(activate)] {
        while (QLocalSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            activate();
        }
    });
    m_server->listen(serverName());
}

bool InstanceGuard::activateRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(2000))
        return false;
    socket.disconnectFromServer();
    return true;
}
