#pragma once

// Helpers the window tests share: finding controls by their window names,
// clicking them, right clicks and keys as the platform delivers them, the
// menus they open, and answering the question panel from inside its wait.

#include "app/MainWindow.h"
#include "app/pages/CanteenPage.h"
#include "app/panels/MessagePanel.h"
#include "app/panels/Panels.h"
#include "app/panels/QuestionPanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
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

// The popup menu on screen; null when none is.
inline QMenu *shownMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// A right click as the platform delivers it: the right button pressed and
// released at pixel `at` of `widget` (a grid's viewport), then the
// context-menu event sent to the widget under the pointer. Returns the menu
// it opened.
inline QMenu *rightClick(QWidget *widget, QPoint at)
{
    QTest::mousePress(widget, Qt::RightButton, {}, at);
    QTest::mouseRelease(widget, Qt::RightButton, {}, at);
    QWidget *target = widget->childAt(at);
    if (!target)
        target = widget;
    const QPoint local = target->mapFrom(widget, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &request);
    return shownMenu();
}

// The offscreen platform activates every popup menu it shows and nothing
// when the menu closes; on a desktop the window stays active throughout.
inline void keepWindowActive()
{
    if (QApplication::activeWindow() && QApplication::activeWindow()->isVisible())
        return;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<MainWindow *>(top) && top->isVisible())
            QApplication::setActiveWindow(top);
}

// A key pressed and released on the widget that has the keyboard focus (the
// active window itself when no widget has it, as the platform does).
inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    keepWindowActive();
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        focus = QApplication::activeWindow();
    if (!focus)
        qFatal("no window is active");
    QTest::keyClick(focus, k, modifiers);
}

// The keyboard's menu request on the focused widget: the Menu key, or
// Shift+F10 with `shiftF10`. Returns the menu it opened.
inline QMenu *menuKey(bool shiftF10 = false)
{
    if (shiftF10)
        key(Qt::Key_F10, Qt::ShiftModifier);
    else
        key(Qt::Key_Menu);
    return shownMenu();
}

inline QAction *menuEntry(const QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    qFatal("no menu entry %s", qPrintable(text));
}

// Clicks entry `text` of the shown menu at its pixel; a submenu entry opens
// its submenu and returns it.
inline QMenu *clickEntry(QMenu *menu, const QString &text)
{
    QAction *action = menuEntry(menu, text);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    if (QMenu *sub = action->menu()) {
        if (!QTest::qWaitFor([sub] { return sub->isVisible(); }))
            qFatal("submenu %s did not open", qPrintable(text));
        return sub;
    }
    keepWindowActive();
    return nullptr;
}

// Walks the shown menu with Down to entry `text` and presses Enter.
inline void keyToEntry(QMenu *menu, const QString &text)
{
    QAction *action = menuEntry(menu, text);
    for (int i = 0; i <= menu->actions().size() && menu->activeAction() != action; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != action)
        qFatal("menu entry %s not reached by the keyboard", qPrintable(text));
    QTest::keyClick(menu, Qt::Key_Return);
    keepWindowActive();
}

inline void closeMenu(QMenu *menu)
{
    QTest::keyClick(menu, Qt::Key_Escape);
    keepWindowActive();
}

// Presses Tab (Shift+Tab with `back`) until `target` has the focus; the
// number of presses it took, or -1 when it was not reached in `limit`.
inline int tabTo(QWidget *target, int limit = 60, bool back = false)
{
    for (int presses = 0; presses <= limit; ++presses) {
        if (target->hasFocus())
            return presses;
        key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return -1;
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
