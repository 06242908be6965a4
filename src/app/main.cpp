#include "InstanceGuard.h"
#include "MainWindow.h"
#include "publish/KeychainSecretStore.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstanceGuard guard;
    if (!guard.acquire())
        return 0; // a second start ends silently
    KeychainSecretStore secrets;
    MainWindow window(QDir::currentPath(), &secrets);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
