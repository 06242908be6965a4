#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// Argument checks shared by the commands of vedorin-cli.
namespace CliArguments {

// A day as dd.mm.yyyy; anything else throws StoreError with a Russian hint.
QDate dateArgument(const QString &text);
// Options of the form "--name value" (names in `valued`) and "--flag" (names
// in `flags`; their value is empty). Unknown or repeated options, a missing
// or empty value: nothing (a usage error).
std::optional<QHash<QString, QString>> options(const QStringList &args, const QStringList &valued,
                                               const QStringList &flags = {});
// Prints how the command is used; returns the exit code of wrong arguments.
int wrongArguments(const QString &usage);

} // namespace CliArguments
