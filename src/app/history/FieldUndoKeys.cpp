#include "app/history/FieldUndoKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
const char kStoresEveryKey[] = "storesEveryKey";
}

FieldUndoKeys::FieldUndoKeys(QWidget *window) : QObject(window), m_window(window)
{
    // The application sees the key before the field and before any filter of its own.
    qApp->installEventFilter(this);
}

void FieldUndoKeys::markStoringField(QLineEdit *field)
{
    field->setProperty(kStoresEveryKey, true);
}

bool FieldUndoKeys::fieldTakes(const QLineEdit *field, const QKeyEvent *key)
{
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo) || key->keyCombination() == (Qt::CTRL | Qt::Key_Y);
    if (!undo && !redo)
        return true; // not a history key: the field handles it as ever
    // A field storing every key holds unstored typing only while it is framed
    // as no number; any other field since the user last changed its text.
    const bool unstored =
        field->property(kStoresEveryKey).toBool() ? field->property("unreadable").toBool() : field->isModified();
    return unstored && (undo ? field->isUndoAvailable() : field->isRedoAvailable());
}

bool FieldUndoKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field || field->window() != m_window || field->isReadOnly() ||
        fieldTakes(field, static_cast<QKeyEvent *>(event)))
        return false;
    // Not overridden: the window's shortcut runs the history step.
    event->ignore();
    return true;
}
