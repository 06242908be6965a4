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

// `environment`: variables added for this run (the browser engine of "pdf"
// runs without its sandbox only when a test says so).
inline CliRun runCli(const QString &startFolder, const QStringList &args, const QStringList &environment = {})
{
    QProcess process;
    process.setWorkingDirectory(startFolder);
    if (!environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &variable : environment)
            env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(env);
    }
    process.start(QStringLiteral(VEDORIN_CLI_PATH), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
