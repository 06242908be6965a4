#pragma once

#include <QString>
#include <functional>

class BaseLock;

namespace LockWait {

// Shares `lock` of the base at `basePath` with the programs that have it
// open, waiting while another program replaces the base (`notice` true when
// the wait starts, false when it ends) for as long as the engine waits for a
// busy base; then StoreError.
void holdShared(BaseLock &lock, const QString &basePath, const std::function<void(bool waiting)> &notice);

} // namespace LockWait
