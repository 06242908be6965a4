#include "HttpSession.h"

#include "ServerLog.h"

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <sodium.h>

namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr size_t kHeaderMax = 8 * 1024;

std::string etagOf(const std::string &body)
{
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char *>(body.data()), body.size(), nullptr,
                       0);
    char hex[sizeof hash * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return std::string("\"") + hex + '"';
}

bool etagMatches(beast::string_view ifNoneMatch, const std::string &etag)
{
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
    m_stream.tcp().expires_after(m_idleTimeout);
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
    m_parser.emplace();
    m_parser->header_limit(kHeaderMax);
    m_parser->body_limit(0);
    m_stream.tcp().expires_after(m_idleTimeout);
    http::async_read(m_stream, m_buffer, *m_parser,
                     [self = shared_from_this()](const beast::error_code &error, size_t) { self->requestRead(error); });
}

void HttpSession::requestRead(const beast::error_code &error)
{
    if (error) {
        if (error != http::error::end_of_stream && error != beast::error::timeout &&
            error != boost::asio::error::connection_reset)
            ServerLog::line("pages: closed " + m_address + ": " + error.message());
        close();
        return;
    }
    const Request request = m_parser->release();
    m_response = std::make_shared<Response>(respond(request));
    m_response->keep_alive(request.keep_alive());
    // A HEAD answer keeps the length of the body it leaves out.
    if (request.method() != http::verb::head)
        m_response->prepare_payload();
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
    response.set("Content-Security-Policy", "default-src 'none'; style-src 'self'; img-src 'self'");
    response.set("X-Content-Type-Options", "nosniff");
    response.set("Referrer-Policy", "no-referrer");
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
        response.result(http::status::method_not_allowed);
        response.set(http::field::allow, "GET, HEAD");
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.body() = "Метод не поддерживается\n";
        return response;
    }
    HttpReply reply;
    try {
        reply = m_pages.reply(std::string(request.target()));
    } catch (const std::exception &e) {
        ServerLog::line(std::string("pages: store failure: ") + e.what());
        reply = {500, "text/plain; charset=utf-8", "no-store", "Сервер временно не может показать меню\n"};
    }
    response.result(reply.status);
    response.set(http::field::content_type, reply.contentType);
    response.set(http::field::cache_control, reply.cacheControl);
    const std::string etag = etagOf(reply.body);
    response.set(http::field::etag, etag);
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
    beast::error_code ignored;
    m_stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    m_stream.socket().close(ignored);
}
