#include "FakeMenuServer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

FakeMenuServer::FakeMenuServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *peer = m_server.nextPendingConnection()) {
            ++m_connections;
            m_peer = peer;
            m_peerClosed = false;
            m_partial.clear();
            connect(peer, &QTcpSocket::readyRead, this, &FakeMenuServer::read);
            connect(peer, &QTcpSocket::disconnected, this, [this, peer] {
                if (peer == m_peer)
                    m_peerClosed = true;
            });
        }
    });
}

FakeMenuServer::~FakeMenuServer()
{
    // A connection still open goes with m_server, after the members its
    // handlers use: it must not call them then.
    for (QTcpSocket *peer : m_server.findChildren<QTcpSocket *>())
        peer->disconnect(this);
}

void FakeMenuServer::read()
{
    const QByteArray bytes = m_peer->readAll();
    m_received += bytes;
    m_partial += bytes;
    for (qsizetype end; (end = m_partial.indexOf("\r\n")) >= 0;) {
        const QByteArray line = m_partial.left(end);
        m_partial.remove(0, end + 2);
        m_lines << line;
        if (onLine)
            onLine(line);
    }
}

void FakeMenuServer::reply(const QByteArray &bytes)
{
    if (m_peer) {
        m_peer->write(bytes);
        m_peer->flush();
    }
}

void FakeMenuServer::reset()
{
    if (!m_peer)
        return;
#ifdef Q_OS_UNIX
    // A zero linger time makes closing send a reset instead of a close.
    const linger now{1, 0};
    ::setsockopt(int(m_peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
#endif
    m_peer->abort();
}

bool FakeMenuServer::peerClosed() const
{
    return m_peerClosed || !m_peer || m_peer->state() != QAbstractSocket::ConnectedState;
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

void spin(int ms)
{
    waitFor([] { return false; }, ms);
}
