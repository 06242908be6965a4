#include "app/MainWindow.h"
#include "app/WindowStart.h"
#include "core/InstanceGuard.h"
#include "core/StartFolder.h"
#include "core/Translations.h"
#include "core/publish/KeychainSecretStore.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = WindowStart::answerWithoutWindow(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    // Qt's own widgets (the file dialog's dates and types, the calendar) speak
    // Russian whatever locale the session was started with.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    installTranslations();
    const std::optional<QString> folder = WindowStart::folderOption(app.arguments());
    if (!folder)
        return 2;
    InstanceGuard guard;
    if (!guard.acquire()) {
        guard.activateRunning(); // a second start brings the running window to the front
        return 0;
    }
    KeychainSecretStore secrets;
    const std::unique_ptr<MainWindow> window = WindowStart::open(StartFolder::choose(*folder), &secrets);
    MainWindow *shown = window.get();
    guard.listen([shown] {
        shown->setWindowState((shown->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        shown->raise();
        shown->activateWindow();
    });
    return app.exec();
}
