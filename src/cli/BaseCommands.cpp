// init, demo, set-organization: making start folders and their shipped bases.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/DemoBase.h"
#include "core/settings/Organization.h"
#include "core/store/BaseFile.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QTextStream>
#include <optional>

namespace {

using CliArguments::wrongArguments;

// The folder named by the only argument, else the start folder a new base goes to; an empty name
// or more arguments give nothing (a usage error).
std::optional<QString> folderArgument(const QStringList &args)
{
    // With no argument the folder comes from newStartFolder, which chooses the start folder
    // without preparing it.
    if (args.isEmpty())
        return CliArguments::newStartFolder();
    // For example "init a b" (two arguments) and "init ''" (an empty name) both give nothing, and
    // the caller prints usage.
    if (args.size() > 1 || args.first().isEmpty())
        return std::nullopt;
    return args.first();
}

const QString kInitUsage = QStringLiteral("init [ПАПКА]");
const QString kDemoUsage = QStringLiteral("demo [ПАПКА]");

// A Registration stores the command in CliCommand::all() under its name during static
// initialisation; a second registration with the same name would replace the first.
const CliCommand::Registration
    init(QStringLiteral("init"),
         QStringLiteral("init [ПАПКА]            создать пустую общую базу ПАПКА/base/data.bcs"),
         [](const QStringList &args, TerminalDialogue &) {
             const std::optional<QString> folder = folderArgument(args);
             if (!folder)
                 return wrongArguments(kInitUsage);
             // The base always goes to Paths(folder).baseFolder() plus "/data.bcs", whatever
             // folder was chosen.
             const QString path = Paths(*folder).baseFolder() + QStringLiteral("/data.bcs");
             BaseFile::createEmpty(path);
             // Native separators make the printed path look like the platform's own paths, e.g.
             // with backslashes on Windows.
             TerminalStream() << "Создана общая база " << QDir::toNativeSeparators(path) << Qt::endl;
             return 0;
         });

const CliCommand::Registration
    demo(QStringLiteral("demo"),
         QStringLiteral("demo [ПАПКА]            создать демонстрационную базу ПАПКА/base/dataDemo.bcs"),
         [](const QStringList &args, TerminalDialogue &dialogue) {
             const std::optional<QString> folder = folderArgument(args);
             if (!folder)
                 return wrongArguments(kDemoUsage);
             // The dialogue is passed so that DemoBase::create can talk to the user; the printed
             // path is rebuilt here from the same folder.
             DemoBase::create(*folder, dialogue);
             TerminalStream() << "Создана демонстрационная база "
                              << QDir::toNativeSeparators(Paths(*folder).baseFolder() + "/dataDemo.bcs") << Qt::endl;
             return 0;
         });

const CliCommand::Registration setOrganization(
    QStringLiteral("set-organization"),
    QStringLiteral("set-organization ИМЯ    записать название организации в vedorin.ini"),
    [](const QStringList &args, TerminalDialogue &) {
        // A wrong argument count is reported by throwing StoreError, not by printing usage and
        // returning 2 as init and demo do. A single empty argument passes this check.
        if (args.size() != 1)
            throw StoreError(QStringLiteral("Укажите название организации одним аргументом (в кавычках)"));
        // Unlike init and demo, this uses startFolder, which may prepare the folder on a first
        // start and print a note to stderr.
        Organization::setName(Paths(CliArguments::startFolder()), args.first());
        return 0;
    });

} // namespace
