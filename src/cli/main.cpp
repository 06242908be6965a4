// vedorin-cli: the menu editor's operations without the window.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalText.h"
#include "core/StartOptions.h"
#include "core/Translations.h"
#include "core/store/StoreError.h"

#include <QCoreApplication>
#include <QTextStream>

#ifndef Q_OS_WIN
#include <csignal>
#endif

std::map<QString, CliCommand> &CliCommand::all()
{
    static std::map<QString, CliCommand> commands;
    return commands;
}

namespace {
void printUsage(QTextStream &out)
{
    out << "Использование: vedorin-cli [--yes] [--start-folder ПАПКА] КОМАНДА [АРГУМЕНТЫ]" << Qt::endl
        << "Команды:" << Qt::endl;
    for (const auto &[name, command] : CliCommand::all())
        out << "  " << command.usage << Qt::endl;
    out << "Параметры:" << Qt::endl
        << "  --yes                 отвечать «Да» на вопросы (без него ответ «Нет»)" << Qt::endl
        << StartOptions::optionsHelp();
    out.flush();
}

int usage()
{
    QTextStream err(stderr);
    printUsage(err);
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
#ifndef Q_OS_WIN
    // A reader that goes away (recalc 2>&1 | head -1) must not end the work
    // halfway: a failed write of a message or progress line is ignored.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    // Qt's own texts reach the user too (why a server's certificate failed).
    installTranslations();
    QStringList args = app.arguments().mid(1);
    // Refused before anything is made, for every command alike.
    const QString refused = CliArguments::refusal(argc, argv);
    if (!refused.isEmpty()) {
        QTextStream(stderr) << TerminalText::clean(refused) << Qt::endl;
        return 2;
    }
    const bool yes = args.removeAll(QStringLiteral("--yes")) > 0;
    TerminalDialogue dialogue(yes);
    try {
        const StartOptions options = StartOptions::take(args);
        if (options.help) {
            QTextStream out(stdout);
            printUsage(out);
            return 0;
        }
        if (options.version) {
            QTextStream(stdout) << StartOptions::versionText(QStringLiteral("vedorin-cli")) << Qt::endl;
            return 0;
        }
        args = options.rest;
        CliArguments::setStartFolderOption(options.startFolder);
        if (args.isEmpty())
            return usage();
        const auto found = CliCommand::all().find(args.takeFirst());
        if (found == CliCommand::all().end())
            return usage();
        return found->second.run(args, dialogue);
    } catch (const StoreError &e) {
        dialogue.message(e.message());
        return 1;
    }
}
