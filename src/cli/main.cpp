// vedorin-cli: the menu editor's operations without the window.
#include "DemoBase.h"
#include "Session.h"
#include "TerminalDialogue.h"
#include "settings/Organization.h"
#include "store/BaseFile.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <functional>
#include <map>

namespace {

struct Command
{
    QString usage;
    std::function<int(const QStringList &args, TerminalDialogue &dialogue)> run;
};

QString startFolder(const QStringList &args, int index)
{
    return args.size() > index ? args.at(index) : QDir::currentPath();
}

int init(const QStringList &args, TerminalDialogue &)
{
    const Paths paths(startFolder(args, 0));
    BaseFile::createEmpty(paths.baseFolder() + QStringLiteral("/data.bcs"));
    QTextStream(stdout) << "Создана общая база " << QDir::toNativeSeparators(paths.baseFolder() + "/data.bcs")
                        << Qt::endl;
    return 0;
}

int demo(const QStringList &args, TerminalDialogue &dialogue)
{
    const QString folder = startFolder(args, 0);
    DemoBase::create(folder, dialogue);
    QTextStream(stdout) << "Создана демонстрационная база "
                        << QDir::toNativeSeparators(Paths(folder).baseFolder() + "/dataDemo.bcs") << Qt::endl;
    return 0;
}

int setOrganization(const QStringList &args, TerminalDialogue &)
{
    if (args.size() != 1)
        throw StoreError(QStringLiteral("Укажите название организации одним аргументом (в кавычках)"));
    Organization::setName(Paths(QDir::currentPath()), args.first());
    return 0;
}

const std::map<QString, Command> &commands()
{
    static const std::map<QString, Command> table = {
        {QStringLiteral("init"), {QStringLiteral("init [ПАПКА]       создать пустую общую базу ПАПКА/base/data.bcs"), init}},
        {QStringLiteral("demo"),
         {QStringLiteral("demo [ПАПКА]       создать демонстрационную базу ПАПКА/base/dataDemo.bcs"), demo}},
        {QStringLiteral("set-organization"),
         {QStringLiteral("set-organization НАЗВАНИЕ   записать название организации в vedorin.ini"),
          setOrganization}},
    };
    return table;
}

int usage()
{
    QTextStream err(stderr);
    err << "Использование: vedorin-cli [--yes] КОМАНДА [АРГУМЕНТЫ]" << Qt::endl;
    for (const auto &[name, command] : commands())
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
    const auto found = commands().find(args.takeFirst());
    if (found == commands().end())
        return usage();
    TerminalDialogue dialogue(yes);
    try {
        return found->second.run(args, dialogue);
    } catch (const StoreError &e) {
        dialogue.message(e.message());
        return 1;
    }
}
