#pragma once

#include "server/PublicationDesk.h"
#include "server/auth/LockOut.h"
#include "server/net/ConnectionLimits.h"
#include "server/net/Listener.h"
#include "server/pages/MenuPages.h"
#include "server/store/MenuStore.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <memory>

// The menu server: the publication protocol and the pages on one loop of one
// thread over one store. Connections are bounded, never a thread each.
class MenuServer
{
public:
    struct Settings
    {
        boost::asio::ip::tcp::endpoint protocol;
        boost::asio::ip::tcp::endpoint pages;
        int connectionsMax = 256;
        int connectionsPerAddress = 16;
        // Each protocol line must arrive whole within this; a page request too.
        std::chrono::milliseconds idleTimeout{30000};
        // Each listener's TLS certificate and key; none: plain TCP.
        std::shared_ptr<boost::asio::ssl::context> protocolTls;
        std::shared_ptr<boost::asio::ssl::context> pagesTls;
        PublicationDesk::Quota quota;
    };

    // Binds both addresses; throws boost::system::system_error when one
    // cannot be bound.
    MenuServer(MenuStore &store, const Settings &settings);

    // Serves until stop(); stop() may be called from any thread.
    void run();
    void stop();

    // The ports bound (the settings may ask for port 0).
    unsigned short protocolPort() const { return m_protocol->endpoint().port(); }
    unsigned short pagesPort() const { return m_pages->endpoint().port(); }

private:
    // The TLS contexts and the limits outlive the loop, which destroys the
    // connections first.
    std::shared_ptr<boost::asio::ssl::context> m_protocolTls;
    std::shared_ptr<boost::asio::ssl::context> m_pagesTls;
    ConnectionLimits m_protocolLimits;
    ConnectionLimits m_pagesLimits;
    LockOut m_lockOut;
    MenuPages m_menuPages;
    boost::asio::io_context m_io;
    PublicationDesk m_desk;
    // Password checks and menu parsing, beside the loop; gone before the desk
    // their work calls back and before the loop, whose sockets it holds.
    boost::asio::thread_pool m_checks{2};
    boost::asio::thread_pool m_parsing{1};
    std::unique_ptr<Listener> m_protocol;
    std::unique_ptr<Listener> m_pages;
};
