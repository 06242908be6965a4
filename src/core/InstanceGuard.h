#pragma once

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

// One running program per user: a lock file named after the menu's event
// name in the user's runtime folder. A second start asks the running program,
// over a local socket beside the lock, to bring its window to the front.
class InstanceGuard
{
public:
    // `folder` empty: the user's runtime folder.
    explicit InstanceGuard(const QString &folder = {});
    ~InstanceGuard();
    // True when this process is the only one; the lock lives as long as the guard.
    bool acquire();
    QString lockPath() const { return m_path; }

    // The running program (the guard's holder): calls `activate` whenever a
    // second start asks for the window.
    void listen(std::function<void()> activate);
    // A second start: asks the running program to show its window. Returns
    // whether it answered.
    bool activateRunning() const;

private:
    QString serverName() const;

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
