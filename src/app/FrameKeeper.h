#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// A window manager gives the window its frame some time after the window is
// shown. Until then nobody knows how tall the title bar is; for the first
// seconds after the show every move or resize that makes the frame known (or
// changes it) keeps the whole frame inside the screen's free area.
class FrameKeeper : public QObject
{
public:
    // Watches `window` from now on; ends by itself.
    static void watch(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FrameKeeper(QWidget *window);
    void keepInside();

    QWidget *m_window;
    QElapsedTimer m_since;
};
