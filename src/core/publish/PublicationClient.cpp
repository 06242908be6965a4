#include "core/publish/PublicationClient.h"

#include <QSslConfiguration>
#include <utility>

PublicationClient::PublicationClient(QObject *parent) : QObject(parent)
{
    m_poll.setObjectName(QStringLiteral("Timer3"));
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &PublicationClient::pollOnce);
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(kConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &PublicationClient::connectFailed);
    m_exchangeTimer.setSingleShot(true);
    m_exchangeTimer.setInterval(kExchangeTimeoutMs);
    connect(&m_exchangeTimer, &QTimer::timeout, this, [this] { end(Outcome::NoReply); });
    connect(&m_socket, &QSslSocket::connected, this, &PublicationClient::tcpConnected);
    connect(&m_socket, &QSslSocket::encrypted, this, &PublicationClient::connected);
    connect(&m_socket, &QSslSocket::sslErrors, this, &PublicationClient::untrusted);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
        if (m_connectTimer.isActive())
            connectFailed();
    });
}

bool PublicationClient::isIdle() const
{
    return m_socket.state() == QAbstractSocket::UnconnectedState && !m_poll.isActive() && !m_connectTimer.isActive();
}

void PublicationClient::sendOrConnect(const QString &host, quint16 port, const QString &s)
{
    if (!m_exchangeTimer.isActive())
        m_exchangeTimer.start();
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        if (!m_poll.isActive())
            m_poll.start();
        writeLine(s);
        return;
    }
    m_pending << s;
    if (m_connectTimer.isActive())
        return; // already connecting: sent with the others once connected
    connectTo(host, port);
}

void PublicationClient::connectTo(const QString &host, quint16 port)
{
    m_socket.abort();
    if (!m_tls.enabled) {
        m_connectTimer.start(kConnectTimeoutMs);
        m_socket.connectToHost(host, port);
        return;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!m_tls.certificateFile.isEmpty()) {
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(m_tls.certificateFile, QSsl::Pem);
        if (certificates.isEmpty()) {
            // Posted, so the caller hears of the end after it started the conversation.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    end(Outcome::Untrusted, QStringLiteral("Не удалось прочитать сертификат сервера из файла «%1».")
                                                .arg(m_tls.certificateFile));
                },
                Qt::QueuedConnection);
            return;
        }
        tls.setCaCertificates(certificates);
    }
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket.setSslConfiguration(tls);
    m_connectTimer.start(kConnectTimeoutMs);
    m_socket.connectToHostEncrypted(host, port);
}

// Over TLS the conversation starts once the handshake is done.
void PublicationClient::tcpConnected()
{
    if (m_tls.enabled)
        m_connectTimer.start(kHandshakeTimeoutMs);
    else
        connected();
}

void PublicationClient::untrusted(const QList<QSslError> &errors)
{
    QStringList why;
    for (const QSslError &e : errors)
        why << e.errorString();
    end(Outcome::Untrusted, QStringLiteral("Сертификат сервера не прошёл проверку, соединение не установлено (%1).")
                                .arg(why.join(QStringLiteral("; "))));
}

void PublicationClient::connected()
{
    m_connectTimer.stop();
    if (!m_poll.isActive())
        m_poll.start();
    const QStringList pending = std::exchange(m_pending, {});
    for (const QString &s : pending) {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            break;
        writeLine(s);
    }
}

void PublicationClient::connectFailed()
{
    end(Outcome::Unreachable);
}

void PublicationClient::writeLine(const QString &text)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState ||
        m_socket.write(text.toUtf8() + QByteArrayLiteral("\r\n")) < 0) {
        end(Outcome::Closed);
        return;
    }
    emit sent();
}

void PublicationClient::closeConnection()
{
    m_poll.stop();
    m_exchangeTimer.stop();
    m_connectTimer.stop();
    m_pending.clear();
    m_reply.clear();
    m_socket.abort();
}

void PublicationClient::end(Outcome outcome, const QString &text)
{
    closeConnection();
    emit finished(outcome, text);
}

void PublicationClient::pollOnce()
{
    const bool open = m_socket.state() == QAbstractSocket::ConnectedState;
    // What arrived just before the server closed is still part of a reply.
    const QByteArray more = m_socket.isOpen() ? m_socket.readAll() : QByteArray();
    m_reply += more.left(std::max<qsizetype>(0, kReplyMaxBytes - m_reply.size()));
    // A reply may come in pieces: it is whole once a tick brings no more.
    if (!m_reply.isEmpty() && (more.isEmpty() || !open))
        takeReply(std::exchange(m_reply, {}));
    if (m_poll.isActive() && m_socket.state() != QAbstractSocket::ConnectedState)
        end(Outcome::Closed);
}

void PublicationClient::takeReply(const QByteArray &bytes)
{
    const QString reply = QString::fromUtf8(bytes);
    using PublicationMessages::Reply;
    switch (PublicationMessages::classify(reply)) {
    case Reply::Message:
        end(Outcome::Message, PublicationMessages::messageText(reply));
        break;
    case Reply::Refused:
        end(Outcome::Refused);
        break;
    case Reply::Accepted:
        emit accepted();
        break;
    case Reply::None:
        break;
    }
}
