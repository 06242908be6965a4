#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <unordered_map>

// Wrong passwords counted per key (a login, an address): after kFailures
// within kWindow the key is locked, first for kFirstLock, each further
// failure after a lock doubling it up to kWindow. While locked every attempt
// is refused, the right password too, and does not count.
class LockOut
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kFailures = 5;
    static constexpr std::chrono::seconds kWindow{15 * 60};
    static constexpr std::chrono::seconds kFirstLock{30};

    // The time left of the key's lock, zero when it is not locked.
    std::chrono::seconds lockedFor(const std::string &key, Clock::time_point now) const;
    // Counts a wrong password; returns the lock it starts (zero: none).
    std::chrono::seconds failed(const std::string &key, Clock::time_point now);
    // A right password outside a lock forgets the key's failures.
    void succeeded(const std::string &key);

private:
    struct Record
    {
        std::deque<Clock::time_point> failures;
        Clock::time_point lockedUntil{};
    };
    void forgetOld(Clock::time_point now);

    std::unordered_map<std::string, Record> m_records;
    Clock::time_point m_lastSweep{};
};
