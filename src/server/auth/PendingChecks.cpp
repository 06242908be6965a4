/*
 * Counts password checks in flight per login and per address. take and finish must be called in
 * pairs with the same login and address.
 */
#include "server/auth/PendingChecks.h"

bool PendingChecks::take(const std::string &login, const std::string &address)
{
    const auto l = m_byLogin.find(login);
    const auto a = m_byAddress.find(address);
    // find is used rather than operator[], so a refused key leaves no zero entry behind.
    if ((l != m_byLogin.end() && l->second >= kPerLogin) || (a != m_byAddress.end() && a->second >= kPerAddress))
        return false;
    ++m_byLogin[login];
    ++m_byAddress[address];
    return true;
}

void PendingChecks::finish(const std::string &login, const std::string &address)
{
    release(m_byLogin, login);
    release(m_byAddress, address);
}

void PendingChecks::release(std::map<std::string, int> &counts, const std::string &key)
{
    const auto it = counts.find(key);
    // Erasing at zero keeps only keys with checks in flight. A key with no entry is ignored.
    if (it != counts.end() && --it->second <= 0)
        counts.erase(it);
}
