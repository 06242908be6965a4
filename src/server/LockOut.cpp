#include "LockOut.h"

#include <algorithm>

std::chrono::seconds LockOut::lockedFor(const std::string &key, Clock::time_point now) const
{
    const auto it = m_records.find(key);
    if (it == m_records.end() || it->second.lockedUntil <= now)
        return std::chrono::seconds(0);
    return std::chrono::ceil<std::chrono::seconds>(it->second.lockedUntil - now);
}

std::chrono::seconds LockOut::failed(const std::string &key, Clock::time_point now)
{
    forgetOld(now);
    Record &r = m_records[key];
    while (!r.failures.empty() && now - r.failures.front() > kWindow)
        r.failures.pop_front();
    r.failures.push_back(now);
    const int count = static_cast<int>(r.failures.size());
    if (count < kFailures)
        return std::chrono::seconds(0);
    const int doublings = std::min(count - kFailures, 5);
    const auto lock = std::min<std::chrono::seconds>(kFirstLock * (1 << doublings), kWindow);
    r.lockedUntil = now + lock;
    return lock;
}

void LockOut::succeeded(const std::string &key)
{
    m_records.erase(key);
}

// Keeps the table from growing with addresses that stopped trying.
void LockOut::forgetOld(Clock::time_point now)
{
    if (now - m_lastSweep < kWindow)
        return;
    m_lastSweep = now;
    std::erase_if(m_records, [now](const auto &entry) {
        const Record &r = entry.second;
        return r.lockedUntil <= now && (r.failures.empty() || now - r.failures.back() > kWindow);
    });
}
