#pragma once

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

// The lock a program holds while it replaces or deletes a base file
// ("data.bcs.replace.lock"). A command that replaces a base holds it for its
// whole run; a program opening the base holds it for the moment of opening.
// So a second writer, or a program opening the base, waits for the
// replacement to end (as for a busy base) and never works on a file that is
// about to be renamed away.
class ReplaceLock
{
public:
    // Takes the lock, waiting up to the busy wait while another program holds
    // it; `notice(true)` is called at once when the wait begins and
    // `notice(false)` when it ends. Throws StoreError naming the holder when
    // the wait was in vain.
    explicit ReplaceLock(const QString &basePath, const std::function<void(bool waiting)> &notice = {});
    ReplaceLock(const ReplaceLock &) = delete;
    ReplaceLock &operator=(const ReplaceLock &) = delete;

    static QString lockPath(const QString &basePath);

private:
    std::unique_ptr<QLockFile> m_lock;
};
