#pragma once

#include <QObject>

class QAction;
class QToolButton;
class QWidget;
class WindowServices;

// "Отменить" (Ctrl+Z) and "Вернуть" (Ctrl+Shift+Z, Ctrl+Y) of the open base:
// two buttons for the window's tab bar, on every page, and the window's
// shortcuts. Their tooltips name the step each would take; both are closed
// while nothing is there to take, and while a panel or a command holds the
// window.
class HistoryActions : public QObject
{
    Q_OBJECT
public:
    // `host`: the widget whose window the shortcuts serve; `guard`: the area
    // that is disabled while the window is held, where the buttons go.
    HistoryActions(WindowServices &window, QWidget *host, QWidget *guard);

    void undo();
    void redo();
    // Reads the next steps' names again (soon, once, however often called).
    void refreshSoon();

    QAction *undoAction() const { return m_undo; }
    QToolButton *undoButton() const { return m_undoButton; }
    QToolButton *redoButton() const { return m_redoButton; }

signals:
    // A step was undone or done again: the pages show the base as it is now.
    void baseChanged();

private:
    void replay(bool backwards);
    void refresh();
    QToolButton *makeButton(QAction *action, const QString &name, const QString &icon);

    WindowServices &m_window;
    QWidget *m_guard;
    QAction *m_undo;
    QAction *m_redo;
    QToolButton *m_undoButton;
    QToolButton *m_redoButton;
    bool m_refreshPending = false;
};
