#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One running program per user: a lock file named after the menu's event
// name in the user's runtime folder.
class InstanceGuard
{
public:
    // `folder` empty: the user's runtime folder.
    explicit InstanceGuard(const QString &folder = {});
    // True when this process is the only one; the lock lives as long as the guard.
    bool acquire();
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
