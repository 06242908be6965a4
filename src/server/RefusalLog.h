#pragma once

#include <chrono>
#include <map>
#include <string>

// Refusals written to the log at most once a minute per address, with how
// many were left out since: a storm of wrong passwords would otherwise fill
// the log with a line per guess.
class RefusalLog
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kInterval{60};

    // The line to write for this refusal, with the count of those left out
    // before it; empty when the address had its line within the minute.
    std::string line(const std::string &address, const std::string &text, Clock::time_point now);

private:
    struct Entry
    {
        Clock::time_point loggedAt;
        long long leftOut = 0;
    };
    void forgetOld(Clock::time_point now);

    std::map<std::string, Entry> m_byAddress;
    Clock::time_point m_lastSweep{};
};
