#pragma once

#include "server/RefusalLog.h"
#include "server/net/ConnectionLimits.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <functional>
#include <string>

// Accepts connections on one address within the limits, and hands each on
// with its peer's address and ticket. One listener per port, on the server's
// one loop.
class Listener
{
public:
    using Socket = boost::asio::ip::tcp::socket;
    using Accepted = std::function<void(Socket socket, const std::string &address, ConnectionLimits::Ticket ticket)>;

    // Throws boost::system::system_error when the address cannot be bound.
    Listener(boost::asio::io_context &io, const boost::asio::ip::tcp::endpoint &endpoint, ConnectionLimits &limits,
             std::string name, Accepted accepted);

    boost::asio::ip::tcp::endpoint endpoint() const { return m_acceptor.local_endpoint(); }
    void close();

private:
    void accept();
    void accepted(const boost::system::error_code &error, Socket socket);

    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::steady_timer m_retry;
    ConnectionLimits &m_limits;
    std::string m_name;
    Accepted m_accepted;
    RefusalLog m_refusals;
};
