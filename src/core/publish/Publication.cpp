#include "Publication.h"

#include "Dialogue.h"
#include "Session.h"
#include "calc/Recalculation.h"
#include "documents/DocumentContext.h"
#include "documents/MenuFragment.h"
#include "store/StoreError.h"

Publication::Publication(Session &session, QObject *parent) : QObject(parent), m_session(session)
{
    connect(&m_client, &PublicationClient::accepted, this, &Publication::sendPublication);
    connect(&m_client, &PublicationClient::finished, this,
            [this](PublicationClient::Outcome outcome, const QString &serverText) {
                emit finished(outcome, outcomeText(outcome, serverText));
            });
}

QString Publication::outcomeText(PublicationClient::Outcome outcome, const QString &serverText)
{
    switch (outcome) {
    case PublicationClient::Outcome::Message:
        return serverText;
    case PublicationClient::Outcome::Refused:
        return QStringLiteral("У вас нет прав доступа к серверу");
    case PublicationClient::Outcome::Unreachable:
        return QStringLiteral("Сервер временно недоступен");
    case PublicationClient::Outcome::NoReply:
        return QStringLiteral("Сервер не ответил. Попробуйте ещё раз позже.");
    case PublicationClient::Outcome::Closed:
        break;
    }
    return QString();
}

PublicationMessages::Credentials Publication::credentials() const
{
    const BaseSettings &s = m_session.settings();
    return {s.login, s.password};
}

PublicationMessages::Day Publication::day() const
{
    const WorkingState &state = m_session.state();
    return {state.organizac, int(m_session.kinds().indexOf(state.razd)) + 1, state.dayDate};
}

bool Publication::confirm(const QString &question)
{
    Dialogue &dialogue = m_session.dialogue();
    if (!m_session.settings().useServer) {
        dialogue.message(QStringLiteral("Для использования этой функции необходимо указать данные сервера в "
                                        "Настройках программы"));
        return false;
    }
    return dialogue.ask(question + QStringLiteral("\r") + m_session.state().dayDate + QStringLiteral("?"));
}

bool Publication::send(const QString &message)
{
    const BaseSettings &s = m_session.settings();
    if (s.host.isEmpty() || s.portText.isEmpty() || s.login.isEmpty() || s.password.isEmpty()) {
        m_session.dialogue().message(QStringLiteral("Вы не указали настройки сервера"));
        return false;
    }
    m_client.SoobsenPubl(s.host, quint16(s.port), message);
    return true;
}

bool Publication::confirmPublish()
{
    return confirm(QStringLiteral("Опубликовать меню на"));
}

bool Publication::confirmWithdraw()
{
    return confirm(QStringLiteral("Отменить публикацию меню на"));
}

bool Publication::sendPublish()
{
    const QString kind = m_session.state().razd;
    Recalculation(m_session).PereschetBas(QStringLiteral("010000"), kind, kind);
    return send(PublicationMessages::connectionRequest(credentials()));
}

bool Publication::sendWithdraw()
{
    return send(PublicationMessages::withdrawal(credentials(), day()));
}

void Publication::sendPublication()
{
    QString menu;
    try {
        menu = MenuFragment::Menu(m_session, DocumentContext::of(m_session, m_session.state().dayDate), QString(), 1);
    } catch (const StoreError &e) {
        m_client.TCPDis();
        emit finished(PublicationClient::Outcome::Closed,
                      QStringLiteral("Меню не отправлено на сервер.\n") + e.message());
        return;
    }
    if (!send(PublicationMessages::publication(credentials(), day(), menu))) {
        m_client.TCPDis();
        emit finished(PublicationClient::Outcome::Closed, QString());
    }
}
