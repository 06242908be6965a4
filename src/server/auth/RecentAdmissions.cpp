/*
 * Caches recent successful admissions per login with an expiry. admits needs an unexpired entry
 * that matches the candidate exactly.
 */
#include "server/auth/RecentAdmissions.h"

bool RecentAdmissions::admits(const Admission &candidate, Clock::time_point now) const
{
    const auto it = m_kept.find(candidate.login);
    return it != m_kept.end() && now < it->second.until && it->second.admission.matches(candidate);
}

void RecentAdmissions::remember(const Admission &admission, Clock::time_point now)
{
    // Only a new login on a full table triggers the sweep of expired entries. A login already kept
    // is always refreshed.
    if (m_kept.size() >= kMax && !m_kept.contains(admission.login)) {
        forgetExpired(now);
        // Still full: this login pays its check next time, as before.
        if (m_kept.size() >= kMax)
            return;
    }
    // Remembering again replaces the entry and restarts its kKept period.
    m_kept[admission.login] = {admission, now + kKept};
}

void RecentAdmissions::forgetExpired(Clock::time_point now)
{
    std::erase_if(m_kept, [now](const auto &entry) { return entry.second.until <= now; });
}
