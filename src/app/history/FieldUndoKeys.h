#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;
class QWidget;

// Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) inside any text field of a window.
// Typing the field has not stored yet is undone by the field itself; once
// the typing is a step of the history, the keys do what the window's buttons
// do. Left to itself a field would undo into an empty text, store that as a
// new step and lose the redo.
class FieldUndoKeys : public QObject
{
public:
    // Watches the text fields of `window` for as long as it lives.
    explicit FieldUndoKeys(QWidget *window);
    // Marks a field that stores its text on every key: its typing is a step
    // at once unless the field is framed as holding no number.
    static void markStoringField(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when the field's own undo (or redo) should take `key`.
    static bool fieldTakes(const QLineEdit *field, const QKeyEvent *key);

    QWidget *m_window;
};
