#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

// How many connections a listener holds at once, in all and from one
// address. A connection holds a ticket for as long as it lives. When the
// listener is three quarters full an address gets a smaller share, and when
// it is full a newcomer takes the place of the connection that has waited
// longest for a whole line or request: a crowd holding connections open
// cannot keep everyone else out.
class ConnectionLimits
{
public:
    using Clock = std::chrono::steady_clock;

    // One connection's place. Idle while it waits for a line or request;
    // `close` ends the connection when its place goes to another.
    struct Slot
    {
        std::string address;
        bool idle = true;
        Clock::time_point idleSince;
        std::function<void()> close;
        bool dropped = false;

        void setIdle(bool nowIdle, Clock::time_point now)
        {
            idleSince = nowIdle && !idle ? now : idleSince;
            idle = nowIdle;
        }
    };
    using Ticket = std::shared_ptr<Slot>;

    ConnectionLimits(int total, int perAddress)
        : m_total(total), m_perAddress(perAddress), m_busyShare(std::max(1, perAddress / 4))
    {
    }
    ConnectionLimits(const ConnectionLimits &) = delete;
    ConnectionLimits &operator=(const ConnectionLimits &) = delete;

    // A ticket, or none when no place can be had; `why` then says why.
    Ticket admit(const std::string &address, std::string &why, Clock::time_point now = Clock::now());
    int open() const { return m_open; }

private:
    int shareNow() const { return m_open * 4 >= m_total * 3 ? m_busyShare : m_perAddress; }
    bool dropOldestIdle();
    void forget(Slot &slot);
    void release(Slot *slot);

    int m_total;
    int m_perAddress;
    int m_busyShare;
    int m_open = 0;
    std::map<std::string, int> m_byAddress;
    std::list<Slot *> m_slots;
};
