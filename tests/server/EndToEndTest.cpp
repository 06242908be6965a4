#include "ProgramRun.h"
#include "ServerFixture.h"
#include "server/net/TlsContext.h"

#include <algorithm>
#include <cctype>
#include <sqlite3.h>

namespace {

// The program's own client against the server: the demo canteen with a day
// menu of 05.03.2025 whose settings point at the server under test, published
// and withdrawn with vedorin-cli.
class EndToEndTest : public ServerFixture
{
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        canteen = folder.path() / "canteen";
        std::filesystem::create_directory(canteen);
        ASSERT_EQ(cli({"demo", "."}).exitCode, 0);
        ASSERT_EQ(cli({"--yes", "day", "create", "05.03.2025"}).exitCode, 0);
        pointAtServer("cook");
    }

    ProgramRun cli(const std::vector<std::string> &args, const std::string &password = kCookPassword)
    {
        return runProgram(VEDORIN_CLI_PATH, args, canteen, {"VEDORIN_SERVER_PASSWORD=" + password});
    }
    ProgramRun publish(const std::string &kind, bool withdraw = false, const std::string &password = kCookPassword,
                       const std::vector<std::string> &more = {})
    {
        std::vector<std::string> args{"--yes", "publish", "--day", "05.03.2025", "--kind", kind};
        if (withdraw)
            args.push_back("--withdraw");
        args.insert(args.end(), more.begin(), more.end());
        return cli(args, password);
    }

    // The day base's server rows: use the server, its address, port, login.
    void pointAtServer(const std::string &login)
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open((canteen / "base" / "05.03.2025" / "data.bcs").c_str(), &db), SQLITE_OK);
        const std::string sql =
            "UPDATE Setting SET set_1 = CASE id WHEN 2 THEN '1' WHEN 3 THEN '127.0.0.1' WHEN 4 THEN '" +
            std::to_string(port()) + "' WHEN 5 THEN '" + login + "' ELSE set_1 END";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Another connection to the server's file, beside the server's own.
    std::vector<PublishedMenu> history(int kind) { return openStore()->history("school1", kind, "2025-03-05"); }

    std::filesystem::path canteen;
};

TEST_P(EndToEndTest, PublishedMenusAreShownAndWithdrawnOnesGone)
{
    const ProgramRun published = publish("Обед");
    EXPECT_EQ(published.exitCode, 0) << published.output;
    EXPECT_NE(published.output.find("Меню на 05.03.2025 (вид меню 2) опубликовано"), std::string::npos);
    const std::string page = get("/o/school1/?date=2025-03-05");
    const std::string json = get("/o/school1/menu.json?from=2025-03-01&to=2025-03-31");
    for (const char *dish : {"Борщ с капустой и картофелем со сметаной", "Салат из свежих огурцов и помидоров"}) {
        EXPECT_NE(page.find(dish), std::string::npos) << dish;
        EXPECT_NE(json.find(dish), std::string::npos) << dish;
    }
    // Headed by the kind's name the menu gives.
    EXPECT_NE(page.find("<h3>Обед</h3>"), std::string::npos);
    EXPECT_NE(json.find("\"kind\":2,\"kind_name\":\"Обед\""), std::string::npos);
    // Filed under the login's organisation, with the organisation text it carried.
    const auto kept = history(2);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].sentOrganisation, "МБОУ «Средняя школа № 1» (демонстрация)");
    EXPECT_EQ(kept[0].sender.login, "cook");
    EXPECT_EQ(kept[0].sender.address, "127.0.0.1");

    const ProgramRun withdrawn = publish("Обед", true);
    EXPECT_EQ(withdrawn.exitCode, 0) << withdrawn.output;
    EXPECT_NE(withdrawn.output.find("Публикация меню на 05.03.2025 (вид меню 2) снята"), std::string::npos);
    EXPECT_EQ(get("/o/school1/?date=2025-03-05").find("Борщ"), std::string::npos);
    EXPECT_EQ(get("/o/school1/menu.json?from=2025-03-01&to=2025-03-31").find("Борщ"), std::string::npos);
    // Withdrawn, and still in the history.
    ASSERT_EQ(history(2).size(), 1u);
    EXPECT_FALSE(history(2)[0].withdrawnAt.empty());
}

TEST_P(EndToEndTest, AWrongPasswordIsRefusedAndNothingIsShown)
{
    const ProgramRun refused = publish("Обед", false, "не тот");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("У вас нет прав доступа к серверу"), std::string::npos) << refused.output;
    EXPECT_EQ(get("/o/school1/?date=2025-03-05").find("Борщ"), std::string::npos);
    EXPECT_TRUE(history(2).empty());
}

TEST_P(EndToEndTest, ASecondPublicationReplacesWhatIsShownAndKeepsTheFirst)
{
    ASSERT_EQ(publish("Обед").exitCode, 0);
    // The canteen chooses the potato soup in place of the borscht and publishes again.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open((canteen / "base" / "05.03.2025" / "data.bcs").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "UPDATE \"BS_R_Обед^PodR_Первые блюда^\" SET \"Выбор\" = CASE \"Название\" "
                           "WHEN 'Суп картофельный с макаронными изделиями' THEN '1' ELSE '0' END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_EQ(publish("Обед").exitCode, 0);
    const std::string page = get("/o/school1/?date=2025-03-05");
    EXPECT_NE(page.find("Суп картофельный с макаронными изделиями"), std::string::npos);
    EXPECT_EQ(page.find("Борщ с капустой"), std::string::npos);
    const auto kept = history(2);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_NE(kept[0].menu.find("Борщ с капустой"), std::string::npos);
    EXPECT_EQ(kept[1].menu.find("Борщ с капустой"), std::string::npos);
}

ON_EACH_STORE(EndToEndTest);

// The same over TLS, with certificates the test makes: the server's own for
// 127.0.0.1, and another that is not the server's.
class TlsEndToEndTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        for (const char *name : {"server", "other"}) {
            const ProgramRun made = runProgram("/usr/bin/openssl",
                                               {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                                std::string(name) + ".key", "-out", std::string(name) + ".pem"},
                                               folder.path());
            ASSERT_EQ(made.exitCode, 0) << made.output;
        }
        serverSettings.protocolTls = TlsContext::server(pem("server"), (folder.path() / "server.key").string());
        serverSettings.pagesTls = serverSettings.protocolTls;
        EndToEndTest::SetUp();
    }
    // A page over TLS, the server's certificate checked as a browser would.
    std::string tlsGet(const std::string &target)
    {
        return runProgram("/usr/bin/openssl",
                          {"s_client", "-quiet", "-verify_return_error", "-CAfile", pem("server"), "-verify_ip",
                           "127.0.0.1", "-connect", "127.0.0.1:" + std::to_string(pagesPort())},
                          folder.path(), {},
                          "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
            .output;
    }
    std::string pem(const std::string &name) const { return (folder.path() / (name + ".pem")).string(); }
};

TEST_P(TlsEndToEndTest, PublishesOverTlsToTheServerWhoseCertificateIsTrusted)
{
    const ProgramRun published = publish("Обед", false, kCookPassword, {"--tls-certificate", pem("server")});
    EXPECT_EQ(published.exitCode, 0) << published.output;
    EXPECT_NE(published.output.find("Меню на 05.03.2025 (вид меню 2) опубликовано"), std::string::npos);
    EXPECT_NE(tlsGet("/o/school1/?date=2025-03-05").find("Борщ с капустой"), std::string::npos);
    // The pages speak nothing but TLS.
    EXPECT_EQ(get("/o/school1/?date=2025-03-05").find("Борщ"), std::string::npos);

    // The choice kept in the canteen's vedorin.ini serves as well.
    std::ofstream(canteen / "vedorin.ini", std::ios::app)
        << "\n[publication]\ntls=true\ntlsCertificate=" << pem("server") << "\n";
    const ProgramRun withdrawn = publish("Обед", true);
    EXPECT_EQ(withdrawn.exitCode, 0) << withdrawn.output;
    EXPECT_NE(withdrawn.output.find("снята"), std::string::npos);
}

TEST_P(TlsEndToEndTest, AnUntrustedCertificateIsRefusedAndNothingIsSent)
{
    const std::vector<std::vector<std::string>> refusals = {
        {"--tls-certificate", pem("other")}, // another certificate
        {"--tls"},                           // the system's authorities know no test certificate
    };
    for (const auto &tls : refusals) {
        const ProgramRun refused = publish("Обед", false, kCookPassword, tls);
        EXPECT_EQ(refused.exitCode, 1) << tls.back();
        const std::string lead = "Сертификат сервера не прошёл проверку, соединение не установлено (";
        const size_t at = refused.output.find(lead);
        ASSERT_NE(at, std::string::npos) << refused.output;
        // What was wrong with the certificate is told in Russian too, by Qt's own catalogue.
        const std::string why =
            refused.output.substr(at + lead.size(), refused.output.find(").", at) - at - lead.size());
        EXPECT_TRUE(std::none_of(why.begin(), why.end(), [](char ch) {
            return std::isalpha(static_cast<unsigned char>(ch));
        })) << why;
        EXPECT_NE(refused.output.find("Меню не отправлено."), std::string::npos) << refused.output;
    }
    // A plain client gets no answer from the TLS listener.
    EXPECT_EQ(publish("Обед").exitCode, 1);
    EXPECT_TRUE(history(2).empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, TlsEndToEndTest, ::testing::Values(StoreKind::Sqlite), storeName);

} // namespace
