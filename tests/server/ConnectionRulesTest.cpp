#include "server/RefusalLog.h"
#include "server/auth/PendingChecks.h"
#include "server/net/ConnectionLimits.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Eight places, four per address, one per address from three quarters full;
// when full, the newcomer takes the place idle the longest.
TEST(ConnectionLimitsTest, SharesShrinkWhenBusyAndTheOldestIdleMakesRoom)
{
    ConnectionLimits limits(8, 4);
    const auto start = ConnectionLimits::Clock::time_point() + std::chrono::hours(1);
    std::vector<std::string> dropped;
    std::vector<ConnectionLimits::Ticket> held;
    struct Step
    {
        const char *name; // the connection's own name: its address and a number
        const char *address;
        bool admitted;
        const char *dropped; // the connection that had to make room, or ""
    };
    const Step steps[] = {
        {"a1", "a", true, ""},  {"a2", "a", true, ""},   {"a3", "a", true, ""},
        {"a4", "a", true, ""},  {"a5", "a", false, ""},  {"b1", "b", true, ""},
        {"b2", "b", true, ""},  {"b3", "b", false, ""}, // six of eight open: one per address now
        {"c1", "c", true, ""},  {"d1", "d", true, ""},   {"e1", "e", true, "a2"}, // full: a1 is busy, a2 waited longest
        {"e2", "e", false, ""}, {"f1", "f", true, "a3"},
    };
    int second = 0;
    for (const Step &s : steps) {
        const auto now = start + std::chrono::seconds(++second);
        std::string why;
        auto ticket = limits.admit(s.address, why, now);
        EXPECT_EQ(ticket != nullptr, s.admitted) << s.name << ": " << why;
        EXPECT_EQ(dropped.empty() ? "" : dropped.back(), std::string(s.dropped)) << s.name;
        dropped.clear();
        if (!ticket)
            continue;
        ticket->close = [&dropped, name = std::string(s.name)] { dropped.push_back(name); };
        if (std::string(s.name) == "a1")
            ticket->setIdle(false, now);
        held.push_back(std::move(ticket));
    }
    EXPECT_EQ(limits.open(), 8);
    // With every place busy, nobody is dropped for a newcomer.
    for (auto &ticket : held)
        ticket->setIdle(false, start);
    std::string why;
    EXPECT_EQ(limits.admit("g", why, start + std::chrono::minutes(1)), nullptr);
    EXPECT_TRUE(dropped.empty());
    held.clear();
    EXPECT_EQ(limits.open(), 0);
}

TEST(PendingChecksTest, EachLoginAndAddressHasItsShareOfWaitingChecks)
{
    PendingChecks pending;
    struct Step
    {
        bool take; // else finish
        const char *login;
        const char *address;
        bool taken;
    };
    const Step steps[] = {
        {true, "cook", "10.0.0.1", true},  {true, "cook", "10.0.0.2", true},
        {true, "cook", "10.0.0.3", false}, // the login's share is full
        {true, "nurse", "10.0.0.1", true}, {true, "head", "10.0.0.1", true},
        {true, "clerk", "10.0.0.1", true}, {true, "guard", "10.0.0.1", false}, // the address's share is full
        {false, "cook", "10.0.0.1", true}, {true, "cook", "10.0.0.3", true},   // room again for both
        {true, "guard", "10.0.0.1", true}, {true, "guard", "10.0.0.1", false},
    };
    for (const Step &s : steps) {
        if (s.take)
            EXPECT_EQ(pending.take(s.login, s.address), s.taken) << s.login << " from " << s.address;
        else
            pending.finish(s.login, s.address);
    }
}

TEST(RefusalLogTest, OneLinePerAddressPerMinuteSayingHowManyWereLeftOut)
{
    RefusalLog log;
    const auto start = RefusalLog::Clock::time_point() + 100h;
    struct Step
    {
        std::chrono::seconds at;
        const char *address;
        const char *expected;
    };
    const Step steps[] = {
        {0s, "10.0.0.1", "refused"},   {1s, "10.0.0.1", ""},
        {2s, "10.0.0.2", "refused"},   {30s, "10.0.0.1", ""},
        {59s, "10.0.0.1", ""},         {60s, "10.0.0.1", "refused (3 more refused from 10.0.0.1 since the last line)"},
        {61s, "10.0.0.1", ""},         {200s, "10.0.0.1", "refused (1 more refused from 10.0.0.1 since the last line)"},
        {300s, "10.0.0.1", "refused"},
    };
    for (const Step &s : steps)
        EXPECT_EQ(log.line(s.address, "refused", start + s.at), s.expected) << s.at.count() << " s " << s.address;
}

} // namespace
