/*
 * Runs an accept loop on one endpoint. Each accepted socket's peer address is checked against the
 * shared limits. Admitted sockets go to the callback with their ticket, and refusals are passed to
 * the refusal log. The next accept is queued after every outcome until the listener is closed.
 */
#include "server/net/Listener.h"

#include "server/ServerLog.h"

#include <boost/asio/io_context.hpp>

namespace asio = boost::asio;

Listener::Listener(asio::io_context &io, const asio::ip::tcp::endpoint &endpoint, ConnectionLimits &limits,
                   std::string name, Accepted accepted)
    : m_acceptor(io, endpoint, true), m_retry(io), m_limits(limits), m_name(std::move(name)),
      m_accepted(std::move(accepted))
{
    // The bound endpoint is read back, so binding port 0 logs the port actually chosen.
    const auto bound = m_acceptor.local_endpoint();
    ServerLog::line(m_name + " listening on " + bound.address().to_string() + ':' + std::to_string(bound.port()));
    accept();
}

void Listener::close()
{
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
    // Cancelling the retry timer stops a pending back-off from queuing another accept after close.
    m_retry.cancel();
}

void Listener::accept()
{
    m_acceptor.async_accept(
        [this](const boost::system::error_code &error, Socket socket) { accepted(error, std::move(socket)); });
}

void Listener::accepted(const boost::system::error_code &error, Socket socket)
{
    // After close, the pending accept ends aborted and the loop stops here without queuing
    // another.
    if (error == asio::error::operation_aborted || !m_acceptor.is_open())
        return;
    if (error) {
        // Out of descriptors or the like: wait a little rather than spin.
        ServerLog::line(m_name + " cannot accept: " + error.message());
        // Waiting 100 ms keeps a persistent error, such as running out of descriptors, from
        // turning the loop into a busy spin.
        m_retry.expires_after(std::chrono::milliseconds(100));
        m_retry.async_wait([this](const boost::system::error_code &e) {
            if (!e)
                accept();
        });
        return;
    }
    boost::system::error_code peerError;
    const auto peer = socket.remote_endpoint(peerError);
    // A peer that left before its address could be read is dropped; the socket closes when it goes
    // out of scope.
    if (peerError) {
        accept();
        return;
    }
    const std::string address = peer.address().to_string();
    std::string why;
    // A refused socket is closed when it is destroyed at the end of this call.
    if (auto ticket = m_limits.admit(address, why))
        m_accepted(std::move(socket), address, std::move(ticket));
    else if (const std::string line =
                 m_refusals.line(address, m_name + " refused " + address + ": " + why, RefusalLog::Clock::now());
             !line.empty())
        ServerLog::line(line);
    accept();
}
