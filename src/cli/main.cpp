// vedorin-cli: the menu editor's operations without the window.
#include "CliCommand.h"
#include "TerminalDialogue.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QTextStream>

std::map<QString, CliCommand> &CliCommand::all()
{
    static std::map<QString, CliCommand> commands;
    return commands;
}

namespace {
int usage()
{
    QTextStream err(stderr);
    err << "Использование: vedorin-cli [--yes] КОМАНДА [АРГУМЕНТЫ]" << Qt::endl;
    for (const auto &[name, command] : CliCommand::all())
        err << "  " << command.usage << Qt::endl;
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool yes = args.removeAll(QStringLiteral("--yes")) > 0;
    if (args.isEmpty())
        return usage();
    const auto found = CliCommand::all().find(args.takeFirst());
    if (found == CliCommand::all().end())
        return usage();
    TerminalDialogue dialogue(yes);
    try {
        return found->second.run(args, dialogue);
    } catch (const StoreError &e) {
        dialogue.message(e.message());
        return 1;
    }
}
