#pragma once

#include <QDate>
#include <QString>

// Argument checks shared by the commands of vedorin-cli.
namespace CliArguments {

// A day as dd.mm.yyyy; anything else throws StoreError with a Russian hint.
QDate dateArgument(const QString &text);
// Prints how the command is used; returns the exit code of wrong arguments.
int wrongArguments(const QString &usage);

} // namespace CliArguments
