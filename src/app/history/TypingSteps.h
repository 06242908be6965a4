#pragma once

#include <QElapsedTimer>
#include <QObject>

class QLineEdit;
class UndoHistory;

// The keystrokes of one field are written at once, each as a command of its
// own, but they make one step of the history: a keystroke's step joins the
// one before it until the field loses the focus or the user pauses.
class TypingSteps : public QObject
{
public:
    // About a second without a key ends the step.
    static constexpr int kPauseMs = 1000;

    // Watches `field` for as long as it lives; its Ctrl+Z goes to the history.
    static void watch(QLineEdit *field, UndoHistory &history);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TypingSteps(QLineEdit *field, UndoHistory &history);

    UndoHistory &m_history;
    QElapsedTimer m_lastKey;
    int m_run = 0;
};
