#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

// A menu server on 127.0.0.1 for the publication tests: it records the bytes
// each connection sends, hands every complete CR LF line to `onLine`, and
// replies, resets or keeps silent as the test says.
class FakeMenuServer : public QObject
{
public:
    FakeMenuServer();
    ~FakeMenuServer() override;

    quint16 port() const { return m_server.serverPort(); }
    // Called with each complete line received (without its CR LF).
    std::function<void(const QByteArray &line)> onLine;

    // Sends `bytes` in one piece to the connection of the moment.
    void reply(const QByteArray &bytes);
    // Drops the connection with a reset instead of a close.
    void reset();

    int connections() const { return m_connections; }
    // Every byte received, over all connections.
    QByteArray received() const { return m_received; }
    // The lines received so far.
    QList<QByteArray> lines() const { return m_lines; }
    // Whether the client has closed the connection of the moment.
    bool peerClosed() const;

private:
    void read();
    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    QByteArray m_received;
    QByteArray m_partial;
    QList<QByteArray> m_lines;
    int m_connections = 0;
    bool m_peerClosed = false;
};

// Runs the event loop until `done` holds or `ms` pass; returns `done()`.
bool waitFor(const std::function<bool()> &done, int ms = 5000);
// Runs the event loop for `ms`.
void spin(int ms);
