#include "ConnectionLimits.h"

ConnectionLimits::Ticket ConnectionLimits::admit(const std::string &address, std::string &why)
{
    if (m_open >= m_total) {
        why = "all " + std::to_string(m_total) + " connections in use";
        return nullptr;
    }
    int &fromAddress = m_byAddress[address];
    if (fromAddress >= m_perAddress) {
        why = std::to_string(m_perAddress) + " connections from this address already";
        return nullptr;
    }
    ++fromAddress;
    ++m_open;
    // The limits outlive every connection: the server destroys its
    // connections before its limits.
    return Ticket(this, [address](void *self) { static_cast<ConnectionLimits *>(self)->release(address); });
}

void ConnectionLimits::release(const std::string &address)
{
    --m_open;
    const auto it = m_byAddress.find(address);
    if (it != m_byAddress.end() && --it->second <= 0)
        m_byAddress.erase(it);
}
