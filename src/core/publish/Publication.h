#pragma once

#include "PublicationClient.h"

#include <QObject>

class Session;

// Publishing the day's menu of the current kind to the menu server and
// withdrawing it: the checks, the question, the recalculation and the
// messages, over one client whose connection lasts between commands. What the
// server finally said comes with finished(); the window shows it, the command
// line prints it.
class Publication : public QObject
{
    Q_OBJECT
public:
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

    // The Russian text of an outcome the user is told about (empty: nothing
    // to tell).
    static QString outcomeText(PublicationClient::Outcome outcome, const QString &serverText);

signals:
    // A conversation ended; `text` is what the user sees (empty when it ended
    // silently).
    void finished(PublicationClient::Outcome outcome, const QString &text);

private:
    bool confirm(const QString &question);
    bool send(const QString &message);
    void sendPublication();
    PublicationMessages::Credentials credentials() const;
    PublicationMessages::Day day() const;

    Session &m_session;
    PublicationClient m_client;
};
