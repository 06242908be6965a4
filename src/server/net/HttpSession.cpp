/*
 * Serves pages over one connection as a loop of reading and answering. start sets the drop
 * callback and runs the handshake. read parses one bodiless request under a deadline. requestRead
 * builds the answer through respond, writes it, and then reads again or closes. Each async step
 * holds the session through shared_from_this, so the session lives while an operation is pending.
 * The ticket is marked idle only while the session waits for a request.
 */
#include "server/net/HttpSession.h"

#include "server/ServerLog.h"

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Caps both the header size and the read buffer, since the buffer is built with this limit.
constexpr size_t kHeaderMax = 8 * 1024;

bool etagMatches(beast::string_view ifNoneMatch, const std::string &etag)
{
    // A substring search lets a list of several tags match when one of them is the current tag,
    // and "*" matches anything.
    return !ifNoneMatch.empty() && (ifNoneMatch == "*" || ifNoneMatch.find(etag) != beast::string_view::npos);
}

} // namespace

HttpSession::HttpSession(SessionStream stream, std::string address, ConnectionLimits::Ticket ticket, MenuPages &pages,
                         std::chrono::milliseconds idleTimeout)
    : m_stream(std::move(stream)), m_buffer(kHeaderMax), m_address(std::move(address)), m_ticket(std::move(ticket)),
      m_pages(pages), m_idleTimeout(idleTimeout)
{
}

void HttpSession::start()
{
    // Held weakly: the session owns the ticket, so a strong pointer here would keep the session
    // alive through its own ticket.
    m_ticket->close = [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->close();
    };
    // The first-request limit also covers the TLS handshake.
    m_stream.tcp().expires_after(std::min(m_idleTimeout, kFirstRequestTimeout));
    m_stream.handshake([self = shared_from_this()](const beast::error_code &error) {
        if (error) {
            ServerLog::line("pages: closed " + self->m_address + ": TLS handshake failed: " + error.message());
            self->close();
            return;
        }
        self->read();
    });
}

void HttpSession::read()
{
    // A parser reads one message, so each request gets a fresh one and its limits are set again.
    m_parser.emplace();
    m_parser->header_limit(kHeaderMax);
    // A request that carries body bytes fails the read with an error, and the connection closes.
    m_parser->body_limit(0);
    m_ticket->setIdle(true, ConnectionLimits::Clock::now());
    // A browser asks at once; one that has asked nothing yet gets less time.
    m_stream.tcp().expires_after(m_answered ? m_idleTimeout : std::min(m_idleTimeout, kFirstRequestTimeout));
    http::async_read(m_stream, m_buffer, *m_parser,
                     [self = shared_from_this()](const beast::error_code &error, size_t) { self->requestRead(error); });
}

void HttpSession::requestRead(const beast::error_code &error)
{
    if (error) {
        // End of stream, timeout and reset are ordinary ways for a browser to leave, so they go
        // unlogged.
        if (error != http::error::end_of_stream && error != beast::error::timeout &&
            error != boost::asio::error::connection_reset)
            ServerLog::line("pages: closed " + m_address + ": " + error.message());
        close();
        return;
    }
    // Busy from here until the answer is written, so this connection cannot be dropped for a
    // newcomer in the meantime.
    m_ticket->setIdle(false, ConnectionLimits::Clock::now());
    m_answered = true;
    const Request request = m_parser->release();
    // Kept in a member so it outlives the asynchronous write that reads from it.
    m_response = std::make_shared<Response>(respond(request));
    // A framing this server does not read leaves the rest of the connection
    // unreadable: it closes after the answer.
    m_response->keep_alive(request.keep_alive() && m_response->result() != http::status::not_implemented);
    // A HEAD answer keeps the length of the body it leaves out; a 304 has
    // neither body nor length.
    if (request.method() != http::verb::head && m_response->result() != http::status::not_modified)
        m_response->prepare_payload();
    // A slow reader gets the idle limit to take the whole answer before the stream times out.
    m_stream.tcp().expires_after(m_idleTimeout);
    http::async_write(m_stream, *m_response, [self = shared_from_this()](const beast::error_code &e, size_t) {
        if (e || !self->m_response->keep_alive()) {
            self->close();
            return;
        }
        self->read();
    });
}

HttpSession::Response HttpSession::respond(const Request &request)
{
    Response response;
    response.version(request.version());
    response.set(http::field::server, "vedorin-server");
    response.set("Content-Security-Policy",
                 "default-src 'none'; style-src 'self'; img-src 'self'; frame-ancestors 'none'");
    response.set("X-Frame-Options", "DENY");
    response.set("X-Content-Type-Options", "nosniff");
    response.set("Referrer-Policy", "no-referrer");
    // A Transfer-Encoding whose last coding is not chunked is refused with 501 before the method
    // is checked.
    if (request.count(http::field::transfer_encoding) > 0 && !request.chunked()) {
        response.result(http::status::not_implemented);
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.body() = "Такой запрос не поддерживается\n";
        return response;
    }
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
        response.result(http::status::method_not_allowed);
        response.set(http::field::allow, "GET, HEAD");
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.body() = "Метод не поддерживается\n";
        return response;
    }
    HttpReply reply;
    try {
        // The target is passed whole, query string included.
        reply = m_pages.reply(std::string(request.target()));
    } catch (const std::exception &e) {
        ServerLog::line(std::string("pages: store failure: ") + e.what());
        // A store failure becomes a 500 marked no-store, so the error page is not cached.
        reply = {500, "text/plain; charset=utf-8", "no-store", "Сервер временно не может показать меню\n"};
    }
    response.result(reply.status);
    response.set(http::field::content_type, reply.contentType);
    response.set(http::field::cache_control, reply.cacheControl);
    // A reply without its own tag gets one derived from its body, so every answer has an ETag to
    // compare.
    const std::string etag = reply.etag.empty() ? HttpReply::etagOf(reply.body) : reply.etag;
    response.set(http::field::etag, etag);
    // Only a 200 can become a 304; error answers are always sent whole.
    if (reply.status == 200 && etagMatches(request[http::field::if_none_match], etag)) {
        response.result(http::status::not_modified);
        return response;
    }
    if (request.method() == http::verb::head) {
        response.content_length(reply.body.size());
        return response;
    }
    response.body() = std::move(reply.body);
    return response;
}

void HttpSession::close()
{
    // The stream's timer is stopped so it cannot fire on the closed socket. Shutting down the send
    // side first ends the stream in order after anything already written. Errors are ignored, so a
    // second call, or a peer already gone, passes quietly.
    m_stream.tcp().expires_never();
    beast::error_code ignored;
    m_stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    m_stream.socket().close(ignored);
}
