#include "app/panels/OverlayDialogue.h"

#include "app/panels/MessagePanel.h"
#include "app/panels/Panels.h"
#include "app/panels/QuestionPanel.h"
#include "app/panels/WaitPanel.h"

OverlayDialogue::OverlayDialogue(Panels &panels, std::function<void(bool)> enableAreas)
    : m_panels(panels), m_enableAreas(std::move(enableAreas))
{
    QObject::connect(m_panels.message, &MessagePanel::acknowledged, m_panels.message, [this] { messageClosed(); });
}

void OverlayDialogue::showMessage(const QString &s)
{
    if (m_panels.message->isHidden())
        m_focusBeforeMessage = m_panels.message->window()->focusWidget();
    m_enableAreas(false);
    m_panels.message->showMessage(s);
}

void OverlayDialogue::messageClosed()
{
    // A panel still open (a dialog, a list, a copy panel) keeps the window locked.
    if (!m_panels.lockHeld())
        m_enableAreas(true);
    else
        giveFocusBack(m_focusBeforeMessage);
    m_focusBeforeMessage = nullptr;
}

void OverlayDialogue::giveFocusBack(QWidget *widget)
{
    if (widget && widget->isVisible() && widget->isEnabled())
        widget->setFocus(Qt::OtherFocusReason);
}

QString OverlayDialogue::askQuestion(const QString &s)
{
    if (m_closing)
        return QStringLiteral("Нет");
    const QPointer<QWidget> focus = m_panels.question->window()->focusWidget();
    m_enableAreas(false);
    const QString answer = m_panels.question->ask(s);
    if (!m_panels.lockHeld())
        m_enableAreas(true);
    else
        giveFocusBack(focus);
    return answer;
}

bool OverlayDialogue::ask(const QString &text)
{
    return askQuestion(text) == QStringLiteral("Да");
}

void OverlayDialogue::progress(const QString &text)
{
    if (text.isEmpty())
        m_panels.wait->showWaiting(false);
    else
        m_panels.wait->setProgress(text);
}

void OverlayDialogue::showWaitPanel(bool reg)
{
    m_panels.wait->showWaiting(reg);
}

void OverlayDialogue::answerNoFromNowOn()
{
    m_closing = true;
    m_panels.question->answer(QStringLiteral("Нет"));
}

bool OverlayDialogue::questionOpen() const
{
    return m_panels.question->isAsking();
}
