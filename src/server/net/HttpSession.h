#pragma once

#include "server/net/ConnectionLimits.h"
#include "server/net/SessionStream.h"
#include "server/pages/MenuPages.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <memory>
#include <optional>

// One browser's connection to the pages: GET and HEAD only, small requests,
// kept alive between requests within the idle limit. Every answer carries
// the content security policy, nosniff, an ETag and Cache-Control; a request
// naming the current ETag gets 304 without a body.
class HttpSession : public std::enable_shared_from_this<HttpSession>
{
public:
    static constexpr std::chrono::milliseconds kFirstRequestTimeout{10000};

    HttpSession(SessionStream stream, std::string address, ConnectionLimits::Ticket ticket, MenuPages &pages,
                std::chrono::milliseconds idleTimeout);

    void start();

private:
    using Request = boost::beast::http::request<boost::beast::http::empty_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    void read();
    void requestRead(const boost::beast::error_code &error);
    Response respond(const Request &request);
    void close();

    SessionStream m_stream;
    boost::beast::flat_buffer m_buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> m_parser;
    std::shared_ptr<Response> m_response;
    std::string m_address;
    ConnectionLimits::Ticket m_ticket;
    MenuPages &m_pages;
    std::chrono::milliseconds m_idleTimeout;
    bool m_answered = false; // a whole request came
};
