#pragma once

#include <QRect>

class QWidget;

// Where the window opens: the size and maximised state of the last run, kept
// in the user's own settings (not in the canteen's start folder), always
// inside the screen's free area; on the first run 1150 × 753, centred.
namespace WindowPlacement {

// Places `window` inside `available` (the screen's area without panels)
// before it is first shown, a title bar's worth kept free for its frame.
void restore(QWidget *window, const QRect &available);
// Once the window is shown its frame is known: the whole frame is moved (and
// if need be shrunk) inside `available`. A maximised window is left alone.
void keepInside(QWidget *window, const QRect &available);
// Remembers the window's size, place and maximised state for the next run.
void save(const QWidget *window);

} // namespace WindowPlacement
