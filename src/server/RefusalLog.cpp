#include "server/RefusalLog.h"

std::string RefusalLog::line(const std::string &address, const std::string &text, Clock::time_point now)
{
    forgetOld(now);
    const auto it = m_byAddress.find(address);
    if (it != m_byAddress.end() && now - it->second.loggedAt < kInterval) {
        ++it->second.leftOut;
        return {};
    }
    const long long leftOut = it == m_byAddress.end() ? 0 : it->second.leftOut;
    m_byAddress[address] = {now, 0};
    return leftOut == 0
               ? text
               : text + " (" + std::to_string(leftOut) + " more refused from " + address + " since the last line)";
}

// Keeps the map from growing with addresses that went quiet; a count left out
// is kept for its next line a while longer.
void RefusalLog::forgetOld(Clock::time_point now)
{
    if (now - m_lastSweep < kInterval)
        return;
    m_lastSweep = now;
    std::erase_if(m_byAddress, [&](const auto &entry) {
        const auto age = now - entry.second.loggedAt;
        return age >= 10 * kInterval || (age >= kInterval && entry.second.leftOut == 0);
    });
}
