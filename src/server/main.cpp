// vedorin-server: the canteen menu server.
#include "server/MenuServer.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/auth/AccountCommand.h"
#include "server/net/TlsContext.h"
#include "server/store/StoreAddress.h"

#include <boost/asio/ip/address.hpp>
#include <csignal>
#include <iostream>
#include <thread>

#ifndef VEDORIN_VERSION
#define VEDORIN_VERSION "0"
#endif

namespace {

// make_address throws for text that is no IP address; main catches it and exits with code 1.
boost::asio::ip::tcp::endpoint endpoint(const std::string &text)
{
    std::string address;
    unsigned short port = 0;
    splitAddress(text, address, port);
    return {boost::asio::ip::make_address(address), port};
}

// SIGINT and SIGTERM stop the loop; waited for on a thread of their own.
int serve(MenuStore &store, const ServerOptions &options)
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before the server or the waiter thread starts, so those threads inherit the mask and
    // the stop signals are taken only by sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // With SIGPIPE ignored, a write to a peer that has gone away fails with an error rather than
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    MenuServer::Settings settings;
    settings.protocol = endpoint(options.listen);
    settings.pages = endpoint(options.http);
    if (!options.tlsCert.empty()) {
        const auto tls = TlsContext::server(options.tlsCert, options.tlsKey);
        // "http" gives TLS to the pages only and "protocol" to the protocol port only. Any other
        // value gives it to both, sharing one context.
        if (options.tlsFor != "http")
            settings.protocolTls = tls;
        if (options.tlsFor != "protocol")
            settings.pagesTls = tls;
    }
    MenuServer server(store, settings);
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        ServerLog::line(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        server.stop();
    });
    server.run();
    // The waiter still waits when the loop ended by itself.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // SIGTERM is blocked on the waiter, so it stays pending until sigwait takes it. The waiter
    // then logs, calls stop on the finished server, and join returns.
    waiter.join();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::string error;
    // Everything after the program name is parsed as options.
    const auto options = ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "vedorin-server: " << error << "\nПодробнее: vedorin-server --help\n";
        // Exit code 2 for bad arguments, the same code the account command uses.
        return 2;
    }
    if (options->help) {
        std::cout << ServerOptions::helpText();
        return 0;
    }
    if (options->version) {
        std::cout << "vedorin-server " VEDORIN_VERSION "\n";
        return 0;
    }
    try {
        const auto store = StoreAddress::open(options->database);
        // A non-empty account list runs the account command on the opened store instead of
        // serving.
        if (!options->account.empty())
            return AccountCommand::run(*store, options->account);
        return serve(*store, *options);
    } catch (const std::exception &e) {
        std::cerr << "vedorin-server: " << e.what() << '\n';
        return 1;
    }
}
