#include "protocol/PublicationProtocol.h"

#include <gtest/gtest.h>

namespace {

using namespace PublicationProtocol;

TEST(PublicationProtocolTest, WhatTheClientBuildsTheServerReadsBack)
{
    const Credentials who{"столовая №1", "пароль;€ 🔑"};
    // The organisation and the menu may hold ";" and the menu's entities do.
    const Day day{"ООО \"Питание\"; корпус 2", 12, "05.03.2025"};
    const std::string menu = "<table><tr><td>Чай&nbsp;;1;05.03.2025;</td></tr></table>";

    const auto request = parse(connectionRequest(who));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, MessageKind::ConnectionRequest);
    EXPECT_EQ(request->who.login, who.login);
    EXPECT_EQ(request->who.password, who.password);

    const auto published = parse(publication(who, day, menu));
    ASSERT_TRUE(published);
    EXPECT_EQ(published->kind, MessageKind::Publication);
    EXPECT_EQ(published->who.password, who.password);
    EXPECT_EQ(published->day.organisation, day.organisation);
    EXPECT_EQ(published->day.kindPosition, 12);
    EXPECT_EQ(published->day.date, day.date);
    EXPECT_EQ(published->menu, menu);

    const auto withdrawn = parse(withdrawal(who, day));
    ASSERT_TRUE(withdrawn);
    EXPECT_EQ(withdrawn->kind, MessageKind::Withdrawal);
    EXPECT_EQ(withdrawn->day.organisation, day.organisation);
    EXPECT_TRUE(withdrawn->menu.empty());
}

TEST(PublicationProtocolTest, ControlCharactersOfFieldsBecomeSpacesSoAMessageStaysOneLine)
{
    const std::string line = publication({"a\rb", "p\x0bq"}, {"o\nr", 1, "05.03.2025"}, "x\r\ny\tz");
    EXPECT_EQ(line, "publlStola b\x0bp q\x0bo r;1;05.03.2025;x  y z");
}

TEST(PublicationProtocolTest, LinesThatAreNoMessageOrMissAFieldAreNotRead)
{
    const std::string vt(1, kVt);
    for (const std::string &line : {
             std::string(),
             std::string("garbage"),
             std::string("conecStolcook"),                                    // no ";"
             std::string("conecStolco\x01ok;secret"),                         // a control byte
             "publlStolcook" + vt + "secret;1;05.03.2025;menu",               // one separator
             "publlStolcook" + vt + "s" + vt + "o" + vt + "x;1;05.03.2025;m", // three
             "publlStolcook" + vt + "s" + vt + "org;1;05.03.2025",            // no menu
             "pubdeStolcook" + vt + "s" + vt + "org;1;05.03.2025;extra",      // a menu in a withdrawal
             "publlStolcook" + vt + "s" + vt + "org;x;05.03.2025;m",          // no kind position
             "publlStolcook" + vt + "s" + vt + "org;;05.03.2025;m",
             "publlStolcook" + vt + "s" + vt + "org;1;2025-03-05;m",     // not ДД.ММ.ГГГГ
             "publlStolcook" + vt + "s" + vt + "org;1;05.03.2025;m\x01", // a control byte
             "PUBLLStolcook" + vt + "s" + vt + "org;1;05.03.2025;m",
         }) {
        EXPECT_FALSE(parse(line)) << line;
    }
}

TEST(PublicationProtocolTest, RepliesAreRecognisedOnlyInTheirOwnForms)
{
    const struct
    {
        std::string text;
        Reply reply;
    } cases[] = {
        {"soobsМеню опубликовано", Reply::Message},
        {"soobs", Reply::Message},
        {"conec", Reply::Accepted},
        {"conecsoobs", Reply::Accepted},
        {"error", Reply::Refused},
        {"error\r\n", Reply::None},
        {"errors", Reply::None},
        {"", Reply::None},
        {"soob", Reply::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(classify(c.text), c.reply) << c.text;
    EXPECT_EQ(replyText(messageReply("Меню снято")), "Меню снято");
}

} // namespace
