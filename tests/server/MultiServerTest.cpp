#include "ServerFixture.h"
#include "ServerProcess.h"
#include "server/ServerClock.h"

#include <atomic>

namespace {

constexpr std::chrono::milliseconds kPatience{30000};

// Two servers on one store: the fixture's own, and a vedorin-server process
// beside it.
class MultiServerTest : public ServerFixture
{
protected:
    std::string getFrom(unsigned short pagesPort, const std::string &target)
    {
        PeerConnection c(pagesPort);
        c.send("GET " + target + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
        return c.receive();
    }
    static std::string exchangeWith(unsigned short port, const std::string &line, const char *from = "127.0.0.1")
    {
        PeerConnection c(port, from);
        c.sendLine(line);
        // An Argon2 check may take seconds on a loaded machine.
        return c.receive(kPatience);
    }
};

TEST_P(MultiServerTest, WhatOneTakesTheOtherShowsAndWrongPasswordsCountOnBoth)
{
    ServerProcess other(database(), folder.path(), "other");
    ASSERT_TRUE(other.started()) << other.log();

    ASSERT_EQ(exchange(cookPublication("<p>Каша пшённая</p>")).substr(0, 5), "soobs");
    EXPECT_NE(getFrom(other.pagesPort(), "/o/school1/?date=2025-03-05").find("Каша пшённая"), std::string::npos);
    EXPECT_NE(getFrom(other.pagesPort(), "/o/school1/menu.json?from=2025-03-01&to=2025-03-31").find("Каша пшённая"),
              std::string::npos);
    // And back: withdrawn through the other, gone from this one's pages.
    EXPECT_EQ(exchangeWith(other.protocolPort(),
                           PublicationProtocol::withdrawal({"cook", kCookPassword}, {"Школа № 1", 1, "05.03.2025"})),
              "soobsПубликация меню на 05.03.2025 (вид меню 1) снята");
    EXPECT_EQ(get("/o/school1/?date=2025-03-05").find("Каша пшённая"), std::string::npos);

    // Three wrong passwords on one server and two on the other lock the login on both.
    for (int i = 0; i < 5; ++i) {
        const unsigned short port = i < 3 ? this->port() : other.protocolPort();
        EXPECT_EQ(exchangeWith(port, PublicationProtocol::connectionRequest({"cook", "не тот"}), "127.0.0.60"),
                  "error");
    }
    for (const unsigned short port : {this->port(), other.protocolPort()})
        EXPECT_EQ(exchangeWith(port, PublicationProtocol::connectionRequest({"cook", kCookPassword}), "127.0.0.61"),
                  "error");
}

// The pages without a query are kept rendered: each server sees the other's
// publication and withdrawal at its next request all the same.
TEST_P(MultiServerTest, KeptPagesFollowTheOtherServersPublications)
{
    ServerProcess other(database(), folder.path(), "other");
    ASSERT_TRUE(other.started()) << other.log();
    const std::string today = ServerClock::dateTextFromIso(ServerClock::localNow().day);
    const std::vector<std::string> pages = {"/o/school1/", "/o/school1/menu.json", "/"};
    for (const std::string &page : pages)
        EXPECT_EQ(getFrom(other.pagesPort(), page).find("Каша пшённая"), std::string::npos) << page;

    ASSERT_EQ(exchange(cookPublication("<p>Каша пшённая</p>", today)).substr(0, 5), "soobs");
    for (const std::string &page : pages)
        EXPECT_NE(getFrom(other.pagesPort(), page).find("Каша пшённая"), std::string::npos) << page;

    ASSERT_EQ(exchange(PublicationProtocol::withdrawal({"cook", kCookPassword}, {"Школа № 1", 1, today})).substr(0, 5),
              "soobs");
    for (const std::string &page : pages)
        EXPECT_EQ(getFrom(other.pagesPort(), page).find("Каша пшённая"), std::string::npos) << page;
}

TEST_P(MultiServerTest, AServerKilledAmidPublicationsLeavesNothingHalfStoredAndTheOtherServes)
{
    auto other = std::make_unique<ServerProcess>(database(), folder.path(), "other");
    ASSERT_TRUE(other->started()) << other->log();

    // Large menus, each ending in a mark of its own, published one after
    // another through the other server until it is killed.
    const auto menu = [](int i) {
        return "<table><tbody>" + std::string(20000, 'x') + "<tr><td>Котлета " + std::to_string(i) +
               "</td></tr></tbody></table>";
    };
    std::atomic<int> answered{0};
    std::atomic<bool> stopped{false};
    std::thread publisher([&, port = other->protocolPort()] {
        for (int i = 0;; ++i) {
            PeerConnection c(port);
            if (!c.connected() || !c.sendLine(cookPublication(menu(i))) || c.receive(kPatience).substr(0, 5) != "soobs")
                break;
            ++answered;
        }
        stopped = true;
    });
    while (answered < 3 && !stopped)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    other->kill();
    publisher.join();

    // Every kept publication is whole; this server still serves and shows the latest of them.
    const auto kept = openStore()->history("school1", 1, "2025-03-05");
    ASSERT_GE(kept.size(), 3u);
    for (const PublishedMenu &m : kept) {
        EXPECT_NE(m.menu.find("Котлета " + std::to_string(&m - kept.data()) + "</td>"), std::string::npos);
        EXPECT_NE(m.rowsJson.find("Котлета"), std::string::npos);
    }
    EXPECT_NE(get("/o/school1/?date=2025-03-05").find("Котлета " + std::to_string(kept.size() - 1)), std::string::npos);
    EXPECT_EQ(exchange(cookPublication("<p>Каша</p>")).substr(0, 5), "soobs");
}

ON_EACH_STORE(MultiServerTest);

} // namespace
