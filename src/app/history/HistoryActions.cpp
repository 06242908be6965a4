/*
 * Provides the base's undo and redo as window shortcuts, buttons in the guard area and a
 * FieldUndoKeys filter on the window. Both triggers go through replay. It refuses to run while the
 * guard is disabled. Otherwise it runs one BaseHistory step inside the window's run with the areas
 * disabled, emits baseChanged when a step was taken, and refreshes. Notifications of history
 * changes go to refreshSoon, which merges them into a single refresh on the next turn of the event
 * loop. refresh enables each action and writes its tooltip from the name of the next step.
 */
#include "app/history/HistoryActions.h"

#include "app/Icons.h"
#include "app/WindowServices.h"
#include "app/history/FieldUndoKeys.h"
#include "core/Session.h"
#include "core/history/BaseHistory.h"

#include <QAction>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

HistoryActions::HistoryActions(WindowServices &window, QWidget *host, QWidget *guard)
    : QObject(host), m_window(window), m_guard(guard)
{
    m_undo = new QAction(QStringLiteral("Отменить"), host);
    m_undo->setObjectName(QStringLiteral("ActionUndo"));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = new QAction(QStringLiteral("Вернуть"), host);
    m_redo->setObjectName(QStringLiteral("ActionRedo"));
    // Redo has two shortcuts. The tooltip names only Ctrl+Y.
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction *action : {m_undo, m_redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        host->addAction(action);
    }
    // The filter is parented to the window and lives as long as it. While a field holds typing it
    // has not stored, the field's own undo takes the key; otherwise the key reaches these
    // shortcuts.
    new FieldUndoKeys(host->window());
    connect(m_undo, &QAction::triggered, this, &HistoryActions::undo);
    connect(m_redo, &QAction::triggered, this, &HistoryActions::redo);
    m_undoButton = makeButton(m_undo, QStringLiteral("ButtonUndo"), QStringLiteral("undo"));
    m_redoButton = makeButton(m_redo, QStringLiteral("ButtonRedo"), QStringLiteral("redo"));
    // One command can change the history several times, so the callback only schedules a refresh.
    m_window.session().history().onChanged([this] { refreshSoon(); });
    // Refreshing at construction makes the actions' enabled states and tooltips match the history
    // that is already open.
    refresh();
}

QToolButton *HistoryActions::makeButton(QAction *action, const QString &name, const QString &icon)
{
    auto *button = new QToolButton(m_guard);
    button->setObjectName(name);
    button->setDefaultAction(action);
    // The icon is set on the action rather than the button, so every widget showing the action
    // carries it.
    action->setIcon(Icons::get(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFixedHeight(23);
    return button;
}

void HistoryActions::undo()
{
    replay(true);
}

void HistoryActions::redo()
{
    replay(false);
}

void HistoryActions::replay(bool backwards)
{
    // Closed like every other command while a panel or a command holds the window.
    if (!m_guard->isEnabled())
        return;
    // done stays false unless the lambda reaches the step's result, so baseChanged is emitted only
    // for a step that was actually undone or redone.
    bool done = false;
    m_window.run([&] {
        m_window.setAreasEnabled(false);
        BaseHistory history(m_window.session());
        done = backwards ? history.undo() : history.redo();
        m_window.unlockUnlessHeld();
    });
    if (done)
        emit baseChanged();
    // The actions are refreshed even when no step was taken, so their state follows the history in
    // every case.
    refresh();
}

void HistoryActions::refreshSoon()
{
    // For example, three changes within one command start a single timer and give one refresh.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // With this object as the context, the queued refresh is dropped if the object is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        refresh();
    });
}

void HistoryActions::refresh()
{
    BaseHistory history(m_window.session());
    const QString undo = history.nextUndoName();
    const QString redo = history.nextRedoName();
    // An empty next-step name means there is nothing to take, so the action is disabled and its
    // tooltip says so.
    m_undo->setEnabled(!undo.isEmpty());
    m_undo->setToolTip(undo.isEmpty() ? QStringLiteral("Отменять нечего")
                                      : QStringLiteral("Отменить: %1 (Ctrl+Z)").arg(undo));
    m_redo->setEnabled(!redo.isEmpty());
    m_redo->setToolTip(redo.isEmpty() ? QStringLiteral("Возвращать нечего")
                                      : QStringLiteral("Вернуть: %1 (Ctrl+Y)").arg(redo));
}
