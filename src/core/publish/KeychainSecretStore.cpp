/*
 * Keeps passwords in the desktop's secret store, one entry per login and server under one service
 * name. Each call builds a QtKeychain job and hands it to runJob. runJob starts the job and spins
 * a local event loop until the job finishes or 30 s pass. The job's error is then mapped to the
 * store's answers.
 */
#include "core/publish/KeychainSecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("vedorin");
constexpr int kAnswerTimeoutMs = 30000;
// A store that answers within this time is not worth a wait panel.
constexpr int kNoticeAfterMs = 500;

QString key(const QString &server, const QString &login)
{
    // The entry key is the login, then '@', then the server.
    return login + QLatin1Char('@') + server;
}

struct JobResult
{
    bool answered = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs a job and waits for its answer. The job deletes itself when it ends,
// also after we stopped waiting for it.
JobResult runJob(QKeychain::Job *job, const QString &server, const QString &login,
                 const std::function<void(bool)> &notice)
{
    auto result = std::make_shared<JobResult>();
    job->setAutoDelete(true);
    // Without the insecure fallback, QtKeychain does not keep the password in plain text when no
    // secret store is present.
    job->setInsecureFallback(false);
    job->setKey(key(server, login));
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [result, &loop](QKeychain::Job *done) {
        result->answered = true;
        result->error = done->error();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            result->text = read->textData();
        loop.quit();
    });
    // On timeout the loop quits with answered still false, which the callers report as Unavailable
    // or as failure.
    QTimer::singleShot(kAnswerTimeoutMs, &loop, &QEventLoop::quit);
    bool told = false;
    // Only a wait longer than half a second is told, and notice(false) below closes only what
    // notice(true) opened.
    QTimer::singleShot(kNoticeAfterMs, &loop, [&] {
        if (notice && !result->answered) {
            told = true;
            notice(true);
        }
    });
    job->start();
    // A job can finish inside start(); in that case the loop is not entered at all.
    if (!result->answered)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (told)
        notice(false);
    return *result;
}

} // namespace

SecretStore::Result KeychainSecretStore::read(const QString &server, const QString &login, QString &password)
{
    const JobResult r = runJob(new QKeychain::ReadPasswordJob(kService), server, login, m_notice);
    if (!r.answered)
        return Result::Unavailable;
    if (r.error == QKeychain::EntryNotFound)
        return Result::NotFound;
    if (r.error != QKeychain::NoError)
        return Result::Unavailable;
    password = r.text;
    return Result::Found;
}

bool KeychainSecretStore::write(const QString &server, const QString &login, const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setTextData(password);
    const JobResult r = runJob(job, server, login, m_notice);
    return r.answered && r.error == QKeychain::NoError;
}

bool KeychainSecretStore::remove(const QString &server, const QString &login)
{
    const JobResult r = runJob(new QKeychain::DeletePasswordJob(kService), server, login, m_notice);
    // A missing entry counts as removed.
    return r.answered && (r.error == QKeychain::NoError || r.error == QKeychain::EntryNotFound);
}
