/*
 * Keeps each key's record of wrong passwords in the store. failed() adds a timestamp and sets a
 * lock once enough failures pile up, succeeded() blanks the record, and lockedFor() reads the time
 * left. At most once per kLockMax, a sweep asks the store to forget records that have gone quiet.
 */
#include "server/auth/LockOut.h"

#include <algorithm>

namespace {

long long milliseconds(LockOut::Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

} // namespace

std::chrono::seconds LockOut::lockedFor(const std::string &key, Clock::time_point now) const
{
    const long long left = m_store.lockRecord(key).lockedUntil - milliseconds(now);
    // Rounds up to whole seconds, so 1500 ms left reads as 2 s and a lock with any milliseconds
    // left never reads as zero.
    return std::chrono::seconds(left > 0 ? (left + 999) / 1000 : 0);
}

std::chrono::seconds LockOut::failed(const std::string &key, Clock::time_point now)
{
    forgetOld(now);
    LockRecord r = m_store.lockRecord(key);
    const long long at = milliseconds(now);
    const long long quiet = std::chrono::milliseconds(kQuiet).count();
    // A gap longer than kQuiet since the last failure starts the count afresh.
    if (!r.failures.empty() && at - r.failures.back() > quiet)
        r.failures.clear();
    r.failures.push_back(at);
    if (r.failures.size() > static_cast<size_t>(kFailuresKept))
        r.failures.erase(r.failures.begin());
    const int count = static_cast<int>(r.failures.size());
    std::chrono::seconds lock(0);
    if (count >= kFailures) {
        const int doublings = std::min(count - kFailures, kFailuresKept - kFailures);
        // Worked values: the fifth failure locks for 30 s, the sixth for 60 s and the ninth for
        // 480 s. The tenth would be 960 s and is cut to kLockMax, 900 s.
        lock = std::min<std::chrono::seconds>(kFirstLock * (1 << doublings), kLockMax);
        r.lockedUntil = at + std::chrono::milliseconds(lock).count();
    }
    m_store.keepLockRecord(key, r);
    return lock;
}

void LockOut::succeeded(const std::string &key)
{
    m_store.keepLockRecord(key, {});
}

// Keeps the table from growing with keys that went quiet.
void LockOut::forgetOld(Clock::time_point now)
{
    // m_lastSweep starts at the clock's epoch, so the first failure sweeps.
    if (now - m_lastSweep < kLockMax)
        return;
    m_lastSweep = now;
    m_store.forgetLockRecords(milliseconds(now - kQuiet));
}
