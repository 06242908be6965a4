#pragma once

// Helpers the window tests share: finding controls by their window names,
// clicking them, and answering the question panel from inside its wait.

#include "MainWindow.h"
#include "pages/CanteenPage.h"
#include "panels/MessagePanel.h"
#include "panels/Panels.h"
#include "panels/QuestionPanel.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace WindowDriver {

template <typename T = QWidget> T *control(MainWindow &w, const char *name)
{
    T *found = w.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

inline void click(MainWindow &w, const char *name)
{
    click(control(w, name));
}

// Clicks "Да" or "Нет" as soon as the question panel asks; records the text.
class Answerer : public QObject
{
public:
    Answerer(MainWindow &w, bool yes) : m_window(w), m_yes(yes)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QuestionPanel *q = m_window.panels().question;
            if (!q->isAsking())
                return;
            questions << q->text();
            lockedWhileAsking = !m_window.canteenPage()->isEnabled();
            click(m_yes ? q->yesButton() : q->noButton());
        });
        m_timer.start();
    }
    QStringList questions;
    bool lockedWhileAsking = false;

private:
    MainWindow &m_window;
    bool m_yes;
    QTimer m_timer;
};

inline bool messageShown(MainWindow &w)
{
    return !w.panels().message->isHidden();
}

inline void acknowledgeMessage(MainWindow &w)
{
    click(w.panels().message->button());
}

} // namespace WindowDriver
