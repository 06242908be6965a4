#pragma once

#include "core/Dialogue.h"

#include <QPointer>
#include <QWidget>
#include <functional>

struct Panels;

// The core's dialogue answered by the panels laid over the window: messages
// in the message panel, questions in the question panel, progress in the
// wait panel. It also keeps the window's lock right around them: a panel that
// closes unlocks the window unless another panel that holds the lock is open;
// then the focus goes back to that panel's field it came from.
class OverlayDialogue : public Dialogue
{
public:
    OverlayDialogue(Panels &panels, std::function<void(bool)> enableAreas);

    void message(const QString &text) override { showMessage(text); }
    bool ask(const QString &text) override;
    void progress(const QString &text) override;

    // The message panel: locks the window and returns at once.
    void showMessage(const QString &s);
    // The question panel: locks the window, waits for "Да" or "Нет".
    QString askQuestion(const QString &s);
    // The wait panel with "Подождите".
    void showWaitPanel(bool reg);

    // The window is closing: an open question is answered "Нет" and every
    // later question too, so the asking operation ends the safe way.
    void answerNoFromNowOn();
    bool questionOpen() const;

private:
    void messageClosed();
    // After a message or question, with the window still held by another
    // panel: the focus back to `widget`, that panel's field.
    void giveFocusBack(QWidget *widget);
    Panels &m_panels;
    QPointer<QWidget> m_focusBeforeMessage;
    std::function<void(bool)> m_enableAreas;
    bool m_closing = false;
};
