#include "core/publish/Publication.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/Recalculation.h"
#include "core/documents/DocumentContext.h"
#include "core/documents/MenuFragment.h"
#include "core/settings/SettingsEditor.h"
#include "core/store/StoreError.h"

#include <utility>

namespace {

QString shownReply(const QString &serverText, const QString &whenEmpty)
{
    return serverText.isEmpty() ? whenEmpty : serverText;
}

QString failureText(PublicationClient::Outcome outcome)
{
    switch (outcome) {
    case PublicationClient::Outcome::Refused:
        return QStringLiteral("У вас нет прав доступа к серверу");
    case PublicationClient::Outcome::Unreachable:
        return QStringLiteral("Сервер временно недоступен");
    case PublicationClient::Outcome::NoReply:
        return QStringLiteral("Сервер не ответил. Попробуйте ещё раз позже.");
    case PublicationClient::Outcome::Message:
    case PublicationClient::Outcome::Closed:
    case PublicationClient::Outcome::Untrusted:
        break;
    }
    return QString();
}

} // namespace

Publication::Publication(Session &session, QObject *parent) : QObject(parent), m_session(session)
{
    connect(&m_client, &PublicationClient::accepted, this, &Publication::accepted);
    connect(&m_client, &PublicationClient::finished, this, &Publication::clientFinished);
}

void Publication::clientFinished(PublicationClient::Outcome outcome, const QString &serverText)
{
    const Step step = std::exchange(m_step, Step::None);
    if (outcome == PublicationClient::Outcome::Untrusted) {
        emit finished(false, serverText + QStringLiteral("\rМеню не отправлено."));
        return;
    }
    if (outcome != PublicationClient::Outcome::Message) {
        emit finished(false, failureText(outcome));
        return;
    }
    switch (step) {
    case Step::Publication:
        emit finished(true, shownReply(serverText, QStringLiteral("Меню опубликовано. Сервер ответил без текста.")));
        return;
    case Step::Withdrawal:
        emit finished(true, shownReply(serverText, QStringLiteral("Публикация отменена. Сервер ответил без текста.")));
        return;
    case Step::ConnectionRequest:
    case Step::None:
        break;
    }
    // The server spoke before it had the menu: its word, and nothing published.
    emit finished(false, shownReply(serverText, QStringLiteral("Сервер ответил без текста.")) +
                             QStringLiteral("\rМеню не опубликовано."));
}

PublicationMessages::Credentials Publication::credentials() const
{
    const BaseSettings &s = m_session.settings();
    return {s.login, s.password};
}

PublicationMessages::Day Publication::day() const
{
    const WorkingState &state = m_session.state();
    return {state.organizationName, int(m_session.kinds().indexOf(state.kind)) + 1, state.dayDate};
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
    // A base may hold any text as the port; only a real port is connected to.
    const std::optional<int> port = SettingsEditor::portFromText(s.portText);
    if (!port || *port < 1) {
        m_session.dialogue().message(QStringLiteral("Порт сервера «%1» указан неверно: нужно целое число от 1 до "
                                                    "65535. Исправьте его в Настройках программы.")
                                         .arg(s.portText));
        return false;
    }
    m_client.setTls(m_tls ? *m_tls : PublicationTls::read(m_session.paths().organizationFile()));
    m_client.sendOrConnect(s.host, quint16(*port), message);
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
    const QString kind = m_session.state().kind;
    Recalculation(m_session).runSteps(QStringLiteral("010000"), kind, kind);
    if (!send(PublicationMessages::connectionRequest(credentials())))
        return false;
    m_step = Step::ConnectionRequest;
    m_menuSends = 0;
    return true;
}

bool Publication::sendWithdraw()
{
    if (!send(PublicationMessages::withdrawal(credentials(), day())))
        return false;
    m_step = Step::Withdrawal;
    return true;
}

void Publication::accepted()
{
    switch (m_step) {
    case Step::Withdrawal:
        stop(QStringLiteral("Сервер не подтвердил отмену публикации. Попробуйте ещё раз позже."));
        return;
    case Step::ConnectionRequest:
    case Step::Publication:
        if (m_menuSends < kMenuSendsMax)
            sendPublication();
        else
            stop(QStringLiteral("Сервер снова и снова просит меню, но не подтверждает публикацию. Меню не "
                                "опубликовано, попробуйте ещё раз позже."));
        return;
    case Step::None:
        return;
    }
}

void Publication::sendPublication()
{
    QString menu;
    try {
        menu =
            MenuFragment::dayMenu(m_session, DocumentContext::of(m_session, m_session.state().dayDate), QString(), 1);
    } catch (const StoreError &e) {
        stop(QStringLiteral("Меню не отправлено на сервер.\n") + e.message());
        return;
    }
    if (!send(PublicationMessages::publication(credentials(), day(), menu))) {
        stop(QString());
        return;
    }
    m_step = Step::Publication;
    ++m_menuSends;
}

void Publication::stop(const QString &text)
{
    m_client.closeConnection();
    m_step = Step::None;
    emit finished(false, text);
}
