#pragma once

#include "PublicationMessages.h"

#include <QObject>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

// The TCP side of publishing: one connection to the menu server, written in
// UTF-8 lines, and a 200 ms poll that takes everything received since the
// previous tick as one reply. Nothing here waits: connecting, sending and
// polling run on the event loop, and how a conversation ended comes as a
// signal, so the window stays usable meanwhile.
class PublicationClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 1000;
    static constexpr int kPollMs = 200;
    // A conversation without a final reply this long after the last message
    // sent ends, so a silent server never holds a connection open forever.
    static constexpr int kReplyTimeoutMs = 10000;

    enum class Outcome {
        Message,     // a "soobs" reply; its text comes with it
        Refused,     // "error"
        Unreachable, // not connected within the connect time-out
        NoReply,     // no final reply within the reply time-out
        Closed,      // the connection failed or the server closed it
    };
    Q_ENUM(Outcome)

    explicit PublicationClient(QObject *parent = nullptr);

    // SoobsenPubl: sends `s` over the open connection, or connects to
    // `host`:`port` first and sends once connected; starts the poll.
    void SoobsenPubl(const QString &host, quint16 port, const QString &s);
    // soobsen: writes one line; a connection that is not open or a failed
    // write ends the conversation.
    void soobsen(const QString &text);
    // TCPDis: stops the poll and closes the connection.
    void TCPDis();
    // Timer3Timer: one tick of the poll.
    void Timer3Timer();

    // No connection, none being made, no poll running.
    bool isIdle() const;
    void setReplyTimeout(int ms) { m_replyTimer.setInterval(ms); }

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
    void connectFailed();
    void end(Outcome outcome, const QString &text = QString());

    QTcpSocket m_socket;
    QTimer m_poll;
    QTimer m_connectTimer;
    QTimer m_replyTimer;
    QStringList m_pending; // messages waiting for the connection
};
