#include "MenuServer.h"

#include "HttpSession.h"
#include "ProtocolSession.h"
#include "ServerLog.h"

#include <boost/asio/post.hpp>

MenuServer::MenuServer(MenuStore &store, const Settings &settings)
    : m_protocolLimits(settings.connectionsMax, settings.connectionsPerAddress),
      m_pagesLimits(settings.connectionsMax, settings.connectionsPerAddress), m_desk(store, m_lockOut),
      m_menuPages(store), m_settings(settings)
{
    m_protocol = std::make_unique<Listener>(
        m_io, settings.protocol, m_protocolLimits, "protocol",
        [this](Listener::Socket socket, const std::string &address, ConnectionLimits::Ticket ticket) {
            std::make_shared<ProtocolSession>(std::move(socket), address, std::move(ticket), m_desk,
                                              m_settings.idleTimeout)
                ->start();
        });
    m_pages = std::make_unique<Listener>(
        m_io, settings.pages, m_pagesLimits, "pages",
        [this](Listener::Socket socket, const std::string &address, ConnectionLimits::Ticket ticket) {
            std::make_shared<HttpSession>(std::move(socket), address, std::move(ticket), m_menuPages,
                                          m_settings.idleTimeout)
                ->start();
        });
}

void MenuServer::run()
{
    m_io.run();
    ServerLog::line("stopped");
}

void MenuServer::stop()
{
    boost::asio::post(m_io, [this] {
        m_protocol->close();
        m_pages->close();
        m_io.stop();
    });
}
