#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Session;

// Argument checks shared by the commands of vedorin-cli.
namespace CliArguments {

// A day as dd.mm.yyyy; anything else throws StoreError with a Russian hint.
QDate dateArgument(const QString &text);
// A year of four digits (2000–2099); anything else throws StoreError with a Russian hint.
int yearArgument(const QString &text);
// Why the command line `argv` is refused before any command runs: an
// argument in bytes that are no UTF-8 text (it would name another file), or
// an option given twice (which of the two counts would be a guess). Empty
// when it is not.
QString refusal(int argc, char *argv[]);
// Options of the form "--name value" (names in `valued`) and "--flag" (names
// in `flags`; their value is empty). Unknown or repeated options, a missing
// or empty value: nothing (a usage error).
std::optional<QHash<QString, QString>> options(const QStringList &args, const QStringList &valued,
                                               const QStringList &flags = {});
// Throws StoreError unless the open base of `session` has the kind `kind`.
void requireKind(Session &session, const QString &kind);
// Prints how the command is used; returns the exit code of wrong arguments.
int wrongArguments(const QString &usage);

// The folder given with --start-folder (empty: none); set once by main.
void setStartFolderOption(const QString &folder);
// The start folder of a command that works on the canteen's bases; on a first
// start in the documents folder it is made with the empty general base and a
// line on stderr says where the files live.
QString startFolder();
// The start folder of a command that makes a new base there (nothing made).
QString newStartFolder();

} // namespace CliArguments
