#pragma once

#include "server/store/MenuStore.h"

#include <chrono>
#include <string>

// Wrong passwords counted per key (a login, an address): after kFailures the
// key is locked, first for kFirstLock, each further failure after a lock
// doubling it up to kLockMax. The count is kept until a right password or a
// quiet day (kQuiet without a failure) clears it. While locked every attempt
// is refused, the right password too, and does not count. The counts are kept
// in the store, so every server on one store counts them together; wall-clock
// time, since the servers share no other.
class LockOut
{
public:
    using Clock = std::chrono::system_clock;
    static constexpr int kFailures = 5;
    static constexpr std::chrono::seconds kFirstLock{30};
    static constexpr std::chrono::seconds kLockMax{15 * 60};
    static constexpr std::chrono::seconds kQuiet{24 * 60 * 60};
    // Failures kept beyond this are no longer told apart: the lock has its cap.
    static constexpr int kFailuresKept = kFailures + 6;

    explicit LockOut(MenuStore &store) : m_store(store) {}

    // The time left of the key's lock, zero when it is not locked.
    std::chrono::seconds lockedFor(const std::string &key, Clock::time_point now) const;
    // Counts a wrong password; returns the lock it starts (zero: none).
    std::chrono::seconds failed(const std::string &key, Clock::time_point now);
    // A right password outside a lock forgets the key's failures.
    void succeeded(const std::string &key);

private:
    void forgetOld(Clock::time_point now);

    MenuStore &m_store;
    Clock::time_point m_lastSweep{};
};
