#include "app/panels/OverlayDialogue.h"

#include "app/panels/MessagePanel.h"
#include "app/panels/Panels.h"
#include "app/panels/QuestionPanel.h"
#include "app/panels/WaitPanel.h"

OverlayDialogue::OverlayDialogue(Panels &panels, std::function<void(bool)> formEnable)
    : m_panels(panels), m_formEnable(std::move(formEnable))
{
    QObject::connect(m_panels.message, &MessagePanel::acknowledged, m_panels.message, [this] { messageClosed(); });
}

void OverlayDialogue::Rct_SoobPokaz(const QString &s)
{
    if (m_panels.message->isHidden())
        m_focusBeforeMessage = m_panels.message->window()->focusWidget();
    m_formEnable(false);
    m_panels.message->showMessage(s);
}

void OverlayDialogue::messageClosed()
{
    // A panel still open (a dialog, a list, a copy panel) keeps the window locked.
    if (!m_panels.lockHeld())
        m_formEnable(true);
    else
        giveFocusBack(m_focusBeforeMessage);
    m_focusBeforeMessage = nullptr;
}

void OverlayDialogue::giveFocusBack(QWidget *widget)
{
    if (widget && widget->isVisible() && widget->isEnabled())
        widget->setFocus(Qt::OtherFocusReason);
}

QString OverlayDialogue::Dial(const QString &s)
{
    if (m_closing)
        return QStringLiteral("Нет");
    const QPointer<QWidget> focus = m_panels.question->window()->focusWidget();
    m_formEnable(false);
    const QString answer = m_panels.question->ask(s);
    if (!m_panels.lockHeld())
        m_formEnable(true);
    else
        giveFocusBack(focus);
    return answer;
}

bool OverlayDialogue::ask(const QString &text)
{
    return Dial(text) == QStringLiteral("Да");
}

void OverlayDialogue::progress(const QString &text)
{
    if (text.isEmpty())
        m_panels.wait->showWaiting(false);
    else
        m_panels.wait->setProgress(text);
}

void OverlayDialogue::Rct_inf_Pokaz(bool reg)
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
