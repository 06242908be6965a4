#pragma once

#include <map>
#include <memory>
#include <string>

// How many connections a listener holds at once, in all and from one
// address. A connection holds a ticket for as long as it lives.
class ConnectionLimits
{
public:
    using Ticket = std::shared_ptr<void>;

    ConnectionLimits(int total, int perAddress) : m_total(total), m_perAddress(perAddress) {}
    ConnectionLimits(const ConnectionLimits &) = delete;
    ConnectionLimits &operator=(const ConnectionLimits &) = delete;

    // A ticket, or none when a limit is reached; `why` then says which.
    Ticket admit(const std::string &address, std::string &why);
    int open() const { return m_open; }

private:
    void release(const std::string &address);

    int m_total;
    int m_perAddress;
    int m_open = 0;
    std::map<std::string, int> m_byAddress;
};
