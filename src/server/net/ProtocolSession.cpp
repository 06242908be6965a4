#include "server/net/ProtocolSession.h"

#include "server/ServerLog.h"

#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

namespace asio = boost::asio;

ProtocolSession::ProtocolSession(SessionStream stream, std::string address, ConnectionLimits::Ticket ticket,
                                 PublicationDesk &desk, std::chrono::milliseconds lineTimeout)
    : m_stream(std::move(stream)), m_deadline(m_stream.get_executor()),
      // The line, its CR LF, and no more.
      m_buffer(kLineMax + PublicationProtocol::kLineEnd.size()), m_address(std::move(address)),
      m_ticket(std::move(ticket)), m_desk(desk), m_lineTimeout(lineTimeout)
{
}

void ProtocolSession::start()
{
    m_ticket->close = [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->close("dropped to make room for another connection");
    };
    // The handshake falls under the first line's time limit.
    armDeadline();
    m_stream.handshake([self = shared_from_this()](const boost::system::error_code &error) {
        if (error)
            self->close("TLS handshake failed: " + error.message());
        else
            self->readLine();
    });
}

// A peer that has sent no whole line yet gets less time than one that has.
void ProtocolSession::armDeadline()
{
    const auto limit = m_answered ? m_lineTimeout : std::min(m_lineTimeout, kFirstLineTimeout);
    m_deadline.expires_after(limit);
    m_deadline.async_wait([self = shared_from_this(), limit](const boost::system::error_code &error) {
        if (!error)
            self->close("no whole line within " + std::to_string(limit.count() / 1000) + " s");
    });
}

void ProtocolSession::readLine()
{
    m_ticket->setIdle(true, ConnectionLimits::Clock::now());
    armDeadline();
    asio::async_read_until(m_stream, m_buffer, std::string(PublicationProtocol::kLineEnd),
                           [self = shared_from_this()](const boost::system::error_code &error, size_t bytes) {
                               self->lineRead(error, bytes);
                           });
}

void ProtocolSession::lineRead(const boost::system::error_code &error, size_t bytes)
{
    m_deadline.cancel();
    if (error == asio::error::not_found) {
        close("line longer than 4 MiB");
        return;
    }
    if (error) {
        // The peer left (or the deadline closed the socket): nothing to say.
        boost::system::error_code ignored;
        m_stream.socket().close(ignored);
        return;
    }
    m_ticket->setIdle(false, ConnectionLimits::Clock::now());
    m_answered = true;
    const auto data = m_buffer.data();
    std::string line(asio::buffers_begin(data), asio::buffers_begin(data) + static_cast<std::ptrdiff_t>(bytes));
    m_buffer.consume(bytes);
    line.resize(line.size() - PublicationProtocol::kLineEnd.size());
    auto message = PublicationProtocol::parse(line);
    if (!message) {
        close("not a message, or a wrong count of fields");
        return;
    }
    m_desk.answer(std::move(*message), m_address, m_admission,
                  [self = shared_from_this()](PublicationDesk::Answer answer) { self->reply(answer); });
}

void ProtocolSession::reply(const PublicationDesk::Answer &answer)
{
    if (answer.reply.empty()) {
        boost::system::error_code ignored;
        m_stream.socket().close(ignored);
        return;
    }
    m_reply = answer.reply;
    // One write per reply: the client takes what one poll brings as a reply.
    asio::async_write(
        m_stream, asio::buffer(m_reply),
        [self = shared_from_this(), close = answer.close](const boost::system::error_code &error, size_t) {
            if (error || close) {
                boost::system::error_code ignored;
                self->m_stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
                self->m_stream.socket().close(ignored);
                return;
            }
            self->readLine();
        });
}

void ProtocolSession::close(const std::string &why)
{
    // The deadline's handler holds the session, and with it the connection's
    // ticket: a closed connection gives its place back at once.
    m_deadline.cancel();
    if (!m_stream.socket().is_open())
        return;
    ServerLog::line("closed " + m_address + ": " + why);
    boost::system::error_code ignored;
    m_stream.socket().close(ignored);
}
