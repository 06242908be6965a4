#pragma once

#include "server/PublicationDesk.h"
#include "server/net/ConnectionLimits.h"
#include "server/net/SessionStream.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <chrono>
#include <memory>
#include <string>

// One menu client's connection: reads lines of at most kLineMax bytes, each
// within the line time limit, and answers each message with one write.
// A line that is no message, too long or too slow closes the connection.
class ProtocolSession : public std::enable_shared_from_this<ProtocolSession>
{
public:
    static constexpr size_t kLineMax = 4 * 1024 * 1024;
    // The menu client's first line is a short connection request.
    static constexpr std::chrono::milliseconds kFirstLineTimeout{10000};

    ProtocolSession(SessionStream stream, std::string address, ConnectionLimits::Ticket ticket, PublicationDesk &desk,
                    std::chrono::milliseconds lineTimeout);

    void start();

private:
    // Each line must arrive whole within the time limit: an idle peer and one
    // that sends a byte now and then are closed alike.
    void armDeadline();
    void readLine();
    void lineRead(const boost::system::error_code &error, size_t bytes);
    void reply(const PublicationDesk::Answer &answer);
    void close(const std::string &why);

    SessionStream m_stream;
    boost::asio::steady_timer m_deadline;
    boost::asio::streambuf m_buffer;
    std::string m_address;
    ConnectionLimits::Ticket m_ticket;
    PublicationDesk &m_desk;
    std::chrono::milliseconds m_lineTimeout;
    Admission m_admission;
    bool m_answered = false; // a whole line came
    std::string m_reply;     // kept alive while it is written
};
