#pragma once

#include "PeerConnection.h"
#include "StoreFixture.h"
#include "protocol/PublicationProtocol.h"
#include "server/MenuServer.h"
#include "server/auth/PasswordHash.h"

#include <gtest/gtest.h>
#include <thread>

// A menu server of the test's own on loopback ports it picks, over a store
// of its own (each kind in turn), with two accounts:
//   cook  / "пароль;1" of school1 "Школа № 1"
//   nurse / "secret"   of school2 "Школа № 2"
class ServerFixture : public StoreFixture
{
protected:
    static constexpr const char *kCookPassword = "пароль;1";

    void SetUp() override { start(serverSettings); }
    void TearDown() override { stop(); }

    void start(MenuServer::Settings settings = {})
    {
        store = openStore();
        store->addAccount({"cook", "school1", PasswordHash::make(kCookPassword)}, {"school1", "Школа № 1", 15});
        store->addAccount({"nurse", "school2", PasswordHash::make("secret")}, {"school2", "Школа № 2", 15});
        const auto loopback = boost::asio::ip::make_address("127.0.0.1");
        settings.protocol = {loopback, 0};
        settings.pages = {loopback, 0};
        server = std::make_unique<MenuServer>(*store, settings);
        thread = std::thread([this] { server->run(); });
    }
    void stop()
    {
        if (!server)
            return;
        server->stop();
        thread.join();
        server.reset();
    }

    unsigned short port() const { return server->protocolPort(); }
    unsigned short pagesPort() const { return server->pagesPort(); }

    // One message on a connection of its own; what the server answers.
    std::string exchange(const std::string &line, const char *from = "127.0.0.1")
    {
        PeerConnection c(port(), from);
        c.sendLine(line);
        return c.receive();
    }
    static std::string cookPublication(const std::string &menu, const std::string &date = "05.03.2025", int kind = 1)
    {
        return PublicationProtocol::publication({"cook", kCookPassword}, {"Школа; № 1", kind, date}, menu);
    }
    // A GET of the pages: the whole answer, head and body.
    std::string get(const std::string &target, const std::string &headers = {})
    {
        PeerConnection c(pagesPort());
        c.send("GET " + target + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n" + headers + "\r\n");
        return c.receive();
    }

    // What SetUp starts the server with.
    MenuServer::Settings serverSettings;
    std::unique_ptr<MenuStore> store;
    std::unique_ptr<MenuServer> server;
    std::thread thread;
};
