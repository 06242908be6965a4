#include "app/WindowPlacement.h"

#include <QMargins>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace WindowPlacement {

namespace {
const QString kGeometry = QStringLiteral("window/geometry");
const QSize kFirstSize(1150, 753);
// A frame not yet known: a title bar and thin borders.
const QMargins kGuessedFrame(4, 36, 4, 4);

QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vedorin"), QStringLiteral("window"));
}

QMargins frameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// The window with `frame` around it sized and moved inside `available`;
// `centre` puts it in the middle first. The window's own rectangle is set,
// never its position by the frame: before the first show Qt takes a move as
// the frame's place and an unknown frame would push the window down.
void fit(QWidget *window, const QRect &available, const QMargins &frame, bool centre)
{
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    QRect outer = QRect(window->geometry().topLeft(), size).marginsAdded(frame);
    if (centre)
        outer.moveCenter(available.center());
    outer.moveLeft(
        std::clamp(outer.left(), available.left(), std::max(available.left(), available.right() - outer.width() + 1)));
    outer.moveTop(
        std::clamp(outer.top(), available.top(), std::max(available.top(), available.bottom() - outer.height() + 1)));
    window->setGeometry(outer.marginsRemoved(frame));
}
} // namespace

void restore(QWidget *window, const QRect &available)
{
    const QByteArray saved = userSettings().value(kGeometry).toByteArray();
    if (saved.isEmpty() || !window->restoreGeometry(saved))
        window->resize(kFirstSize);
    // A maximised window keeps a normal size that fits too.
    const QMargins frame = kGuessedFrame;
    const QRect outer = window->geometry().marginsAdded(frame);
    fit(window, available, frame, saved.isEmpty() || !available.contains(outer));
}

void keepInside(QWidget *window, const QRect &available)
{
    if (!window->isVisible() || window->isMaximized() || window->isFullScreen() ||
        available.contains(window->frameGeometry()))
        return;
    fit(window, available, frameOf(window), false);
}

void save(const QWidget *window)
{
    QSettings settings = userSettings();
    settings.setValue(kGeometry, window->saveGeometry());
}

} // namespace WindowPlacement
