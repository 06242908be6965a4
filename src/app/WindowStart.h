#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class MainWindow;
class SecretStore;
class StartFolder;

// What the window program does before its event loop: the command-line
// options and the window on its start folder.
namespace WindowStart {

// The name of the desktop entry and of the icon the program is installed with.
inline const QString kDesktopName = QStringLiteral("ru.example.vedorin");

// --help and --version print their text and end the program; they are read
// before the toolkit starts, so they work without a display. nullopt: go on.
std::optional<int> answerWithoutWindow(int argc, char *argv[]);
// The folder of --start-folder (empty when not given) from the program's
// arguments; nullopt after a line on stderr when they are wrong.
std::optional<QString> folderOption(const QStringList &arguments);
// Shows the window on `start`, which is made first on a first start; the
// message panel then says where the canteen's files live, or why the folder
// could not be made. `secrets` keeps the server password.
std::unique_ptr<MainWindow> open(const StartFolder &start, SecretStore *secrets = nullptr);

} // namespace WindowStart
