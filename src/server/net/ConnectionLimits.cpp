/*
 * Hands out tickets as shared pointers to heap slots, which are also listed in m_slots. The
 * ticket's deleter gives the place back. Open places are counted in total and per address. When
 * all places are taken, the idle connection that has waited longest is closed to make room.
 */
#include "server/net/ConnectionLimits.h"

#include <algorithm>

ConnectionLimits::Ticket ConnectionLimits::admit(const std::string &address, std::string &why, Clock::time_point now)
{
    const auto from = m_byAddress.find(address);
    // Example: with total 100 and perAddress 8, from 75 open connections on, an address gets
    // max(1, 8/4) = 2.
    const int share = shareNow();
    if (from != m_byAddress.end() && from->second >= share) {
        why = std::to_string(share) + " connections from this address already";
        return nullptr;
    }
    // A full listener admits only if an idle connection can be dropped. Dropping frees its count
    // at once, so admission goes on.
    if (m_open >= m_total && !dropOldestIdle()) {
        why = "all " + std::to_string(m_total) + " connections in use";
        return nullptr;
    }
    ++m_byAddress[address];
    ++m_open;
    auto *slot = new Slot{address, true, now, {}, false};
    m_slots.push_back(slot);
    // The limits outlive every connection: the server destroys its
    // connections before its limits.
    return Ticket(slot, [this](Slot *s) { release(s); });
}

// Closes the connection idle the longest, whose place is free at once.
bool ConnectionLimits::dropOldestIdle()
{
    Slot *oldest = nullptr;
    for (Slot *slot : m_slots) {
        // Only slots with a close callback can be dropped. Already dropped slots are skipped, so
        // no place is freed twice.
        if (slot->idle && !slot->dropped && slot->close && (!oldest || slot->idleSince < oldest->idleSince))
            oldest = slot;
    }
    if (!oldest)
        return false;
    // The place is freed here, and dropped tells release not to count it again.
    forget(*oldest);
    oldest->dropped = true;
    // Moved out first: if running it ends the last ticket, release deletes the slot, and the
    // running callable must not live inside it.
    const auto close = std::move(oldest->close);
    close();
    return true;
}

void ConnectionLimits::forget(Slot &slot)
{
    --m_open;
    const auto it = m_byAddress.find(slot.address);
    if (it != m_byAddress.end() && --it->second <= 0)
        m_byAddress.erase(it);
}

void ConnectionLimits::release(Slot *slot)
{
    if (!slot->dropped)
        forget(*slot);
    m_slots.remove(slot);
    delete slot;
}
