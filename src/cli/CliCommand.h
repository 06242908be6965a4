#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class TerminalDialogue;

// A vedorin-cli command. Each command file registers its commands with a
// static CliCommand::Registration, so adding one touches no other file.
struct CliCommand
{
    QString usage;
    std::function<int(const QStringList &args, TerminalDialogue &dialogue)> run;

    static std::map<QString, CliCommand> &all();

    struct Registration
    {
        Registration(const QString &name, const QString &usage,
                     std::function<int(const QStringList &, TerminalDialogue &)> run)
        {
            all()[name] = CliCommand{usage, std::move(run)};
        }
    };
};
