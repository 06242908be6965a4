#pragma once

#include <QString>
#include <QStringList>

// The options both programs accept: --start-folder DIR, --help, --version.
// Everything else stays in `rest`, in order, for the program's own use.
struct StartOptions
{
    QString startFolder;
    bool help = false;
    bool version = false;
    QStringList rest;

    // `args` without the program's name. Throws StoreError for --start-folder without a folder.
    static StartOptions take(const QStringList &args);

    // "<program> <version>", e.g. "vedorin-cli 2.0.2".
    static QString versionText(const QString &program);
    // The help lines of the three options, indented by two spaces.
    static QString optionsHelp();
};
