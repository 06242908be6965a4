#include "app/WindowStart.h"

#include "app/FrameKeeper.h"
#include "app/Icons.h"
#include "app/MainWindow.h"
#include "app/WindowPlacement.h"
#include "core/StartFolder.h"
#include "core/StartOptions.h"
#include "core/store/StoreError.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>

namespace WindowStart {

namespace {
QString usage()
{
    return QStringLiteral("Использование: vedorin [ПАРАМЕТРЫ]\n"
                          "Редактор меню школьной столовой.\n"
                          "\n"
                          "Параметры:\n") +
           StartOptions::optionsHelp();
}
} // namespace

std::optional<int> answerWithoutWindow(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    StartOptions options;
    try {
        options = StartOptions::take(args);
    } catch (const StoreError &) {
        return std::nullopt; // told once the toolkit has taken its own options
    }
    QTextStream out(stdout);
    if (options.help)
        out << usage();
    else if (options.version)
        out << StartOptions::versionText(QStringLiteral("vedorin")) << Qt::endl;
    else
        return std::nullopt;
    return 0;
}

std::optional<QString> folderOption(const QStringList &arguments)
{
    QTextStream err(stderr);
    try {
        const StartOptions options = StartOptions::take(arguments.mid(1));
        if (options.rest.isEmpty())
            return options.startFolder;
        err << "Неизвестный параметр «" << options.rest.first() << "»" << Qt::endl;
    } catch (const StoreError &e) {
        err << e.message() << Qt::endl;
    }
    err << usage();
    return std::nullopt;
}

std::unique_ptr<MainWindow> open(const StartFolder &start, SecretStore *secrets)
{
    QGuiApplication::setDesktopFileName(kDesktopName);
    QGuiApplication::setWindowIcon(Icons::get(QStringLiteral("vedorin")));
    QString firstStart;
    try {
        firstStart = start.prepare();
    } catch (const StoreError &e) {
        firstStart = e.message();
    }
    auto window = std::make_unique<MainWindow>(start.path(), secrets);
    WindowPlacement::restore(window.get(), window->screen()->availableGeometry());
    window->show();
    FrameKeeper::watch(window.get());
    if (!firstStart.isEmpty())
        window->showMessage(firstStart);
    return window;
}

} // namespace WindowStart
