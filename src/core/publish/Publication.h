#pragma once

#include "core/publish/PublicationClient.h"

#include <QObject>
#include <optional>

class Session;

// Publishing the day's menu of the current kind to the menu server and
// withdrawing it: the checks, the question, the recalculation and the
// messages, over one client. A command is confirmed only by a "soobs" reply to
// the publication or the withdrawal it sent; how it ended comes with
// finished(): the window shows the text, the command line prints it.
class Publication : public QObject
{
    Q_OBJECT
public:
    // A server that keeps asking for the menu gets it this many times at most.
    static constexpr int kMenuSendsMax = 3;

    explicit Publication(Session &session, QObject *parent = nullptr);

    // "Опубликовать": asks, recomputes the kind's dish prices and sends the
    // connection request; the menu follows when the server accepts. Returns
    // whether the request is on its way (false: refused or not confirmed,
    // already told through the dialogue).
    bool publish() { return confirmPublish() && sendPublish(); }
    // "Отменить публикацию": asks and sends the withdrawal.
    bool withdraw() { return confirmWithdraw() && sendWithdraw(); }

    // The two halves of each, for a window that locks itself between them.
    bool confirmPublish();
    bool sendPublish();
    bool confirmWithdraw();
    bool sendWithdraw();

    PublicationClient &client() { return m_client; }
    // TLS for this command alone, in place of what vedorin.ini says.
    void setTls(const PublicationTls &tls) { m_tls = tls; }

signals:
    // A command ended: `confirmed` when the server answered the publication or
    // the withdrawal with a "soobs" reply; `text` is what the user is told
    // (empty when the connection ended silently).
    void finished(bool confirmed, const QString &text);

private:
    // What the last message sent was, so a reply is read as an answer to it.
    enum class Step { None, ConnectionRequest, Publication, Withdrawal };

    bool confirm(const QString &question);
    bool send(const QString &message);
    void accepted();
    void sendPublication();
    void clientFinished(PublicationClient::Outcome outcome, const QString &serverText);
    void stop(const QString &text);
    PublicationMessages::Credentials credentials() const;
    PublicationMessages::Day day() const;

    Session &m_session;
    PublicationClient m_client;
    std::optional<PublicationTls> m_tls;
    Step m_step = Step::None;
    int m_menuSends = 0;
};
