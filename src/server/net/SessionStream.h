#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <utility>

// One accepted connection, over TLS or plain TCP as its listener says; the
// sessions read and write it alike either way.
class SessionStream
{
public:
    using executor_type = boost::beast::tcp_stream::executor_type;

    // `tls`: the server's certificate and key, or null for plain TCP.
    SessionStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context *tls)
        : m_stream(boost::beast::tcp_stream(std::move(socket)), tls ? *tls : plainContext()), m_tls(tls != nullptr)
    {
    }

    executor_type get_executor() { return m_stream.get_executor(); }
    boost::beast::tcp_stream &tcp() { return m_stream.next_layer(); }
    boost::asio::ip::tcp::socket &socket() { return tcp().socket(); }

    // Calls `done` with the handshake's outcome; at once without TLS.
    template <typename Done> void handshake(Done &&done)
    {
        if (m_tls) {
            m_stream.async_handshake(boost::asio::ssl::stream_base::server, std::forward<Done>(done));
            return;
        }
        boost::asio::post(get_executor(),
                          [done = std::forward<Done>(done)]() mutable { done(boost::system::error_code()); });
    }

    template <typename Buffers, typename Handler> void async_read_some(const Buffers &buffers, Handler &&handler)
    {
        if (m_tls)
            m_stream.async_read_some(buffers, std::forward<Handler>(handler));
        else
            tcp().async_read_some(buffers, std::forward<Handler>(handler));
    }
    template <typename Buffers, typename Handler> void async_write_some(const Buffers &buffers, Handler &&handler)
    {
        if (m_tls)
            m_stream.async_write_some(buffers, std::forward<Handler>(handler));
        else
            tcp().async_write_some(buffers, std::forward<Handler>(handler));
    }

private:
    // The TLS layer of a plain connection is never used, yet needs a context.
    static boost::asio::ssl::context &plainContext()
    {
        static boost::asio::ssl::context context(boost::asio::ssl::context::tls_server);
        return context;
    }

    boost::beast::ssl_stream<boost::beast::tcp_stream> m_stream;
    bool m_tls;
};
