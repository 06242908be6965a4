#include "server/MenuServer.h"

#include "server/ServerLog.h"
#include "server/net/HttpSession.h"
#include "server/net/ProtocolSession.h"

#include <boost/asio/post.hpp>

namespace {

// Each accepted connection becomes a session of its own, living as long as its
// handlers do.
template <typename Session, typename Service>
Listener::Accepted sessions(Service &service, std::chrono::milliseconds idleTimeout, boost::asio::ssl::context *tls)
{
    return [&service, idleTimeout, tls](Listener::Socket socket, const std::string &address,
                                        ConnectionLimits::Ticket ticket) {
        std::make_shared<Session>(SessionStream(std::move(socket), tls), address, std::move(ticket), service,
                                  idleTimeout)
            ->start();
    };
}

} // namespace

MenuServer::MenuServer(MenuStore &store, const Settings &settings)
    : m_protocolTls(settings.protocolTls), m_pagesTls(settings.pagesTls),
      m_protocolLimits(settings.connectionsMax, settings.connectionsPerAddress),
      m_pagesLimits(settings.connectionsMax, settings.connectionsPerAddress), m_lockOut(store), m_menuPages(store),
      m_desk(store, m_lockOut, m_io.get_executor(), m_checks, m_parsing, settings.quota)
{
    m_protocol =
        std::make_unique<Listener>(m_io, settings.protocol, m_protocolLimits, "protocol",
                                   sessions<ProtocolSession>(m_desk, settings.idleTimeout, m_protocolTls.get()));
    m_pages = std::make_unique<Listener>(m_io, settings.pages, m_pagesLimits, "pages",
                                         sessions<HttpSession>(m_menuPages, settings.idleTimeout, m_pagesTls.get()));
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
