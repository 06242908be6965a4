#include "ServerFixture.h"

#include <list>

namespace {

using namespace std::chrono_literals;
using PublicationProtocol::kVt;

// The server under test with lines closed after 2 s of waiting, so a slow
// sender is seen within the test's patience.
class ProtocolTest : public ServerFixture
{
protected:
    void SetUp() override
    {
        MenuServer::Settings settings;
        settings.idleTimeout = 2000ms;
        start(settings);
    }

    // The well-behaved client, from an address of its own: still served.
    void expectServed(const char *from = "127.0.0.1")
    {
        EXPECT_EQ(exchange(PublicationProtocol::connectionRequest({"nurse", "secret"}), from), "conec");
    }
};

TEST_P(ProtocolTest, AnswersEachMessageAsTheClientExpects)
{
    PeerConnection c(port());
    c.sendLine(PublicationProtocol::connectionRequest({"cook", kCookPassword}));
    EXPECT_EQ(c.receive(), "conec");
    // The menu follows on the same connection and carries the password again.
    c.sendLine(cookPublication("<p>Каша</p>"));
    EXPECT_EQ(c.receive(), "soobsМеню на 05.03.2025 (вид меню 1) опубликовано");

    const PublicationProtocol::Day day{"Школа № 1", 1, "05.03.2025"};
    EXPECT_EQ(exchange(PublicationProtocol::withdrawal({"cook", kCookPassword}, day)),
              "soobsПубликация меню на 05.03.2025 (вид меню 1) снята");
    EXPECT_EQ(exchange(PublicationProtocol::withdrawal({"cook", kCookPassword}, day)),
              "soobsМеню на 05.03.2025 (вид меню 1) не было опубликовано");
}

TEST_P(ProtocolTest, TheMenuAfterAnAcceptedRequestIsCheckedAgain)
{
    {
        PeerConnection c(port());
        c.sendLine(PublicationProtocol::connectionRequest({"cook", kCookPassword}));
        ASSERT_EQ(c.receive(), "conec");
        c.sendLine(PublicationProtocol::publication({"cook", "другой"}, {"Школа", 1, "05.03.2025"}, "<p>Каша</p>"));
        EXPECT_EQ(c.receive(), "error");
    }
    PeerConnection c(port());
    c.sendLine(PublicationProtocol::connectionRequest({"cook", kCookPassword}));
    ASSERT_EQ(c.receive(), "conec");
    // The password is changed between the request and the menu.
    openStore()->setPasswordHash("cook", PasswordHash::make("новый"));
    c.sendLine(cookPublication("<p>Каша</p>"));
    EXPECT_EQ(c.receive(), "error");
    EXPECT_EQ(get("/o/school1/?date=2025-03-05").find("Каша"), std::string::npos);
    // A new connection with the old password is not let in on what was remembered of it.
    EXPECT_EQ(exchange(PublicationProtocol::connectionRequest({"cook", kCookPassword}), "127.0.0.12"), "error");
    EXPECT_EQ(exchange(PublicationProtocol::connectionRequest({"cook", "новый"}), "127.0.0.12"), "conec");
}

TEST_P(ProtocolTest, AWrongLoginOrPasswordGetsExactlyErrorAndTheConnectionCloses)
{
    for (const std::string &line :
         {PublicationProtocol::connectionRequest({"cook", "пароль"}),
          PublicationProtocol::connectionRequest({"nobody", kCookPassword}),
          PublicationProtocol::publication({"cook", "x"}, {"Школа", 1, "05.03.2025"}, "m"),
          PublicationProtocol::withdrawal({"nurse", kCookPassword}, {"Школа", 1, "05.03.2025"})}) {
        PeerConnection c(port(), "127.0.0.20");
        c.sendLine(line);
        EXPECT_EQ(c.receive(), "error");
        EXPECT_TRUE(c.closedByServer());
    }
}

TEST_P(ProtocolTest, MalformedLinesCloseTheConnectionWithoutAReply)
{
    const std::string vt(1, kVt);
    const std::string cook = "cook" + vt + kCookPassword + vt + "Школа";
    for (const std::string &line : {
             std::string("garbage"),
             std::string(),
             std::string("conecStolcook"),
             "publlStol" + cook + ";1;05.03.2025",      // no menu: a field short
             "pubdeStol" + cook + ";1;05.03.2025;menu", // a field too many
             "publlStolcook" + vt + kCookPassword + ";1;05.03.2025;m",
             "publlStol" + cook + ";1;31.02.2025;m", // no such day
             "pubdeStol" + cook + ";0;05.03.2025",   // no such kind
             std::string("GET / HTTP/1.1"),
         }) {
        PeerConnection c(port());
        c.sendLine(line);
        EXPECT_EQ(c.receive(), "") << line;
        EXPECT_TRUE(c.closedByServer()) << line;
    }
    expectServed();
}

TEST_P(ProtocolTest, ALineOverFourMebibytesClosesTheConnection)
{
    PeerConnection c(port());
    const std::string start = cookPublication("<p>");
    std::thread flood([&] { c.send(start + std::string(4 * 1024 * 1024, 'x') + "</p>\r\n"); });
    EXPECT_TRUE(c.closedByServer(20000ms));
    flood.join();
    expectServed();
    // A menu just under the limit is taken.
    PeerConnection big(port());
    const std::string line = cookPublication("<p>" + std::string(4 * 1024 * 1024 - 200, 'x'));
    ASSERT_LE(line.size(), 4u * 1024 * 1024);
    std::thread send([&] { big.sendLine(line); });
    EXPECT_EQ(big.receive(20000ms), "soobsМеню на 05.03.2025 (вид меню 1) опубликовано");
    send.join();
}

TEST_P(ProtocolTest, ASlowSenderIsClosedWhileOthersAreServed)
{
    PeerConnection slow(port(), "127.0.0.30");
    const std::string line = PublicationProtocol::connectionRequest({"cook", kCookPassword});
    bool closed = false;
    for (char byte : line) {
        if (!slow.send(std::string(1, byte)) || slow.closedByServer(1000ms)) {
            closed = true;
            break;
        }
        expectServed();
    }
    EXPECT_TRUE(closed);
}

// How many of the peers the server keeps, once it has closed the ones over a
// limit (it may take a while on a loaded machine; it never comes below).
long keptOpen(std::list<PeerConnection> &peers, long expected)
{
    const auto open = [&peers] {
        return std::count_if(peers.begin(), peers.end(), [](PeerConnection &p) { return !p.closedByServer(0ms); });
    };
    for (int i = 0; i < 200 && open() > expected; ++i)
        std::this_thread::sleep_for(50ms);
    return open();
}

TEST_P(ProtocolTest, ThreeHundredConnectionsAtOnceAreBoundedAndAClientIsStillServed)
{
    // From one address: 16 are kept, the rest closed at once.
    std::list<PeerConnection> one;
    for (int i = 0; i < 300; ++i)
        one.emplace_back(port(), "127.0.0.40");
    expectServed();
    EXPECT_EQ(keptOpen(one, 16), 16);
    one.clear();

    // From 30 addresses, 10 each: once three quarters of the 256 places are
    // taken each address is held to 4 (a few of the 16 above may not be gone
    // yet), so the crowd leaves room and a client from elsewhere is served.
    std::list<PeerConnection> many;
    for (int i = 0; i < 300; ++i)
        many.emplace_back(port(), ("127.0.1." + std::to_string(1 + i % 30)).c_str());
    const long kept = keptOpen(many, 192);
    EXPECT_LE(kept, 192);
    EXPECT_GE(kept, 192 - 16);
    expectServed("127.0.0.42");
    many.clear();
    // Once they are gone, the server takes new peers again.
    for (int i = 0; i < 200; ++i) {
        PeerConnection probe(port(), "127.0.0.41");
        if (!probe.closedByServer(50ms))
            break;
    }
    expectServed();
}

TEST_P(ProtocolTest, FiveWrongPasswordsLockTheLoginAndTheAddressOut)
{
    const std::string right = PublicationProtocol::connectionRequest({"cook", kCookPassword});
    // Let in just before: what the server remembers of that does not outrun the lock.
    EXPECT_EQ(exchange(right, "127.0.0.49"), "conec");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(exchange(PublicationProtocol::connectionRequest({"cook", "wrong"}), "127.0.0.50"), "error");
    // The right password is refused now, from any address.
    EXPECT_EQ(exchange(right, "127.0.0.50"), "error");
    EXPECT_EQ(exchange(right, "127.0.0.51"), "error");
    // Another login from another address is served.
    expectServed("127.0.0.52");
    // And the address that tried is locked out for every login.
    EXPECT_EQ(exchange(PublicationProtocol::connectionRequest({"nurse", "secret"}), "127.0.0.50"), "error");

    // Five wrong logins from one address lock that address too.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(exchange(PublicationProtocol::connectionRequest({"guess" + std::to_string(i), "x"}), "127.0.0.53"),
                  "error");
    EXPECT_EQ(exchange(PublicationProtocol::connectionRequest({"nurse", "secret"}), "127.0.0.53"), "error");
    expectServed("127.0.0.54");
}

// Forty guesses at once for one login from four addresses: beyond the share
// of checks a login may have waiting, each is refused at once without its
// Argon2 run, and another school is served meanwhile.
TEST_P(ProtocolTest, AStormOfGuessesBeyondItsShareIsRefusedAtOnceWhileOthersAreServed)
{
    std::list<PeerConnection> storm;
    for (int i = 0; i < 40; ++i) {
        storm.emplace_back(port(), ("127.0.2." + std::to_string(1 + i % 4)).c_str());
        storm.back().sendLine(PublicationProtocol::connectionRequest({"cook", "wrong" + std::to_string(i)}));
    }
    expectServed("127.0.0.60");
    for (auto &peer : storm)
        EXPECT_EQ(peer.receive(), "error");
}

// Over its quota a login's publication is refused with a message and nothing
// is kept; another login publishes as before.
TEST_P(ProtocolTest, ALoginOverItsQuotaIsToldSoAndNothingIsKept)
{
    stop();
    MenuServer::Settings settings;
    settings.quota.menusPerDay = 2;
    start(settings);
    for (int kind = 1; kind <= 2; ++kind)
        EXPECT_EQ(exchange(cookPublication("<p>Каша</p>", "05.03.2025", kind)).substr(0, 5), "soobs");
    const std::string over = exchange(cookPublication("<p>Лишний суп</p>", "05.03.2025", 3));
    EXPECT_TRUE(over.starts_with("soobsМеню не опубликовано")) << over;
    EXPECT_EQ(get("/o/school1/?date=2025-03-05").find("Лишний суп"), std::string::npos);
    EXPECT_EQ(
        exchange(PublicationProtocol::publication({"nurse", "secret"}, {"Школа № 2", 1, "05.03.2025"}, "<p>Суп</p>"))
            .substr(0, 5),
        "soobs");
}

// An organisation text carrying ";N;ДД.ММ.ГГГГ" would file the menu under
// its own kind and day: refused with a message, nothing filed.
TEST_P(ProtocolTest, AnOrganisationTextThatShiftsTheDayIsRefused)
{
    const std::string answer = exchange(PublicationProtocol::publication(
        {"cook", kCookPassword}, {"Школа;7;01.01.2020", 1, "05.03.2025"}, "<p>Каша</p>"));
    EXPECT_TRUE(answer.starts_with("soobsМеню не опубликовано")) << answer;
    EXPECT_EQ(get("/o/school1/?date=2020-01-01").find("Каша"), std::string::npos);
    EXPECT_EQ(exchange(PublicationProtocol::publication({"cook", kCookPassword}, {"Школа; корпус 2", 1, "05.03.2025"},
                                                        "<p>Каша</p>"))
                  .substr(0, 5),
              "soobs");
    EXPECT_NE(get("/o/school1/?date=2025-03-05").find("Каша"), std::string::npos);
}

// A login longer than any real one is refused before anything is looked up.
TEST_P(ProtocolTest, ALoginOfAMegabyteIsRefused)
{
    EXPECT_EQ(exchange(PublicationProtocol::connectionRequest({std::string(1 << 20, 'x'), "x"}), "127.0.0.61"),
              "error");
    expectServed("127.0.0.61");
}

ON_EACH_STORE(ProtocolTest);

} // namespace
