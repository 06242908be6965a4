#include "InstanceGuard.h"
#include "MainWindow.h"
#include "StartFolder.h"
#include "WindowStart.h"
#include "publish/KeychainSecretStore.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = WindowStart::answerWithoutWindow(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    const std::optional<QString> folder = WindowStart::folderOption(app.arguments());
    if (!folder)
        return 2;
    InstanceGuard guard;
    if (!guard.acquire())
        return 0; // a second start ends silently
    KeychainSecretStore secrets;
    const std::unique_ptr<MainWindow> window = WindowStart::open(StartFolder::choose(*folder), &secrets);
    return app.exec();
}
