#include "app/FrameKeeper.h"

#include "app/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
// Long enough for a window manager to frame the window; the user's own moves
// after that are left alone.
constexpr int kWatchMs = 3000;
} // namespace

FrameKeeper::FrameKeeper(QWidget *window) : QObject(window), m_window(window)
{
    m_since.start();
    window->installEventFilter(this);
}

void FrameKeeper::watch(QWidget *window)
{
    auto *keeper = new FrameKeeper(window);
    keeper->keepInside();
    // Once more after the events of the show have been handled.
    QTimer::singleShot(0, keeper, &FrameKeeper::keepInside);
}

void FrameKeeper::keepInside()
{
    if (m_since.elapsed() > kWatchMs) {
        m_window->removeEventFilter(this);
        deleteLater();
        return;
    }
    if (QScreen *screen = m_window->screen())
        WindowPlacement::keepInside(m_window, screen->availableGeometry());
}

bool FrameKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        keepInside();
    return false;
}
