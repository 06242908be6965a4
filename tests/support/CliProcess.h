#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the built vedorin-cli in a start folder.
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline CliRun runCli(const QString &startFolder, const QStringList &args)
{
    QProcess process;
    process.setWorkingDirectory(startFolder);
    process.start(QStringLiteral(VEDORIN_CLI_PATH), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
