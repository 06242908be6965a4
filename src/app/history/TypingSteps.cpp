#include "app/history/TypingSteps.h"

#include "app/history/FieldUndoKeys.h"
#include "core/store/UndoHistory.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

TypingSteps::TypingSteps(QLineEdit *field, UndoHistory &history) : QObject(field), m_history(history)
{
    field->installEventFilter(this);
}

void TypingSteps::watch(QLineEdit *field, UndoHistory &history)
{
    new TypingSteps(field, history);
    FieldUndoKeys::markStoringField(field);
}

bool TypingSteps::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        ++m_run;
        m_lastKey.invalidate();
        break;
    case QEvent::KeyPress:
        if (!m_lastKey.isValid() || m_lastKey.elapsed() > kPauseMs)
            ++m_run;
        m_lastKey.restart();
        // The field stores its text while it handles the key, right after
        // this; whatever else runs later is a step of its own.
        m_history.joinSteps(QStringLiteral("%1#%2").arg(quintptr(this)).arg(m_run));
        QTimer::singleShot(0, this, [this] { m_history.endJoining(); });
        break;
    default:
        break;
    }
    return false;
}
