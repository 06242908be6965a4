#pragma once

#include "core/publish/PublicationMessages.h"
#include "core/publish/PublicationTls.h"

#include <QObject>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>

// The TCP side of publishing: one connection to the menu server, written in
// UTF-8 lines, and a 200 ms poll that gathers what the server sends; a reply
// is taken once a tick brings no more of it. Nothing here waits: connecting,
// sending and polling run on the event loop, and how a conversation ended
// comes as a signal, so the window stays usable meanwhile.
class PublicationClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 1000;
    // Over TLS the handshake follows the connection within this.
    static constexpr int kHandshakeTimeoutMs = 5000;
    static constexpr int kPollMs = 200;
    // A whole conversation, from its first message to the final reply, ends
    // within this time, whatever the server sends or keeps back.
    static constexpr int kExchangeTimeoutMs = 15000;
    // The most of one reply that is kept; the rest is read and dropped.
    static constexpr qsizetype kReplyMaxBytes = 64 * 1024;

    enum class Outcome {
        Message,     // a "soobs" reply; its text comes with it
        Refused,     // "error"
        Unreachable, // not connected within the connect time-out
        NoReply,     // no final reply within the conversation's time limit
        Closed,      // the connection failed or the server closed it
        Untrusted,   // TLS: the server's certificate failed the check; why comes with it
    };
    Q_ENUM(Outcome)

    explicit PublicationClient(QObject *parent = nullptr);

    // Sends `s` over the open connection, or connects to
    // `host`:`port` first and sends once connected; starts the poll, and the
    // conversation's time limit when it is the conversation's first message.
    void sendOrConnect(const QString &host, quint16 port, const QString &s);
    // Writes one line; a connection that is not open or a failed
    // write ends the conversation.
    void writeLine(const QString &text);
    // Stops the poll and closes the connection.
    void closeConnection();
    // One tick of the poll.
    void pollOnce();

    // No connection, none being made, no poll running.
    bool isIdle() const;
    void setExchangeTimeout(int ms) { m_exchangeTimer.setInterval(ms); }
    // For the connections made from now on.
    void setTls(const PublicationTls &tls) { m_tls = tls; }

signals:
    // A message line was written.
    void sent();
    // A "conec" reply: the server accepts the connection request.
    void accepted();
    // The conversation ended and the client is idle again; `text` is the
    // server's text of a "soobs" reply.
    void finished(PublicationClient::Outcome outcome, const QString &text);

private:
    void connected();
    void tcpConnected();
    void connectFailed();
    void connectTo(const QString &host, quint16 port);
    void untrusted(const QList<QSslError> &errors);
    void end(Outcome outcome, const QString &text = QString());
    void takeReply(const QByteArray &bytes);

    QSslSocket m_socket;
    PublicationTls m_tls;
    QTimer m_poll;
    QTimer m_connectTimer;
    QTimer m_exchangeTimer;
    QStringList m_pending; // messages waiting for the connection
    QByteArray m_reply;    // the reply gathered so far
};
