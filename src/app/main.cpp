#include "InstanceGuard.h"
#include "MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstanceGuard guard;
    if (!guard.acquire()) {
        guard.activateRunning(); // a second start brings the running window to the front
        return 0;
    }
    MainWindow window(QDir::currentPath());
    guard.listen([&window] {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.raise();
        window.activateWindow();
    });
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
