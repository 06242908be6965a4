#include "server/auth/RecentAdmissions.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

Admission admission(const std::string &login, const std::string &hash = "$argon2id$one", unsigned char password = 1)
{
    Admission a{login, hash, {}};
    a.password.fill(password);
    return a;
}

TEST(RecentAdmissionsTest, AdmitsOnlyTheSameLoginStoredHashAndPasswordWhileKept)
{
    RecentAdmissions recent;
    const auto now = RecentAdmissions::Clock::now();
    recent.remember(admission("cook"), now);

    struct Case
    {
        const char *what;
        Admission candidate;
        RecentAdmissions::Clock::time_point at;
        bool admitted;
    };
    const Case cases[] = {
        {"the same, at once", admission("cook"), now, true},
        {"the same, just before the end", admission("cook"), now + RecentAdmissions::kKept - 1s, true},
        {"the same, once the time is over", admission("cook"), now + RecentAdmissions::kKept, false},
        {"another password", admission("cook", "$argon2id$one", 2), now, false},
        {"a changed stored hash", admission("cook", "$argon2id$two"), now, false},
        {"another login", admission("nurse"), now, false},
        {"an empty login", admission(""), now, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(recent.admits(c.candidate, c.at), c.admitted) << c.what;

    recent.forget("cook");
    EXPECT_FALSE(recent.admits(admission("cook"), now));
}

TEST(RecentAdmissionsTest, WhenFullMakesRoomOnlyFromExpiredLogins)
{
    RecentAdmissions recent;
    const auto now = RecentAdmissions::Clock::now();
    for (std::size_t i = 0; i < RecentAdmissions::kMax; ++i)
        recent.remember(admission("school" + std::to_string(i)), now);
    recent.remember(admission("late"), now + 1s);
    EXPECT_FALSE(recent.admits(admission("late"), now + 1s));
    EXPECT_TRUE(recent.admits(admission("school1"), now + 1s));
    // A login already kept is renewed even when full.
    recent.remember(admission("school1", "$argon2id$two"), now + 1s);
    EXPECT_TRUE(recent.admits(admission("school1", "$argon2id$two"), now + 1s));

    const auto later = now + RecentAdmissions::kKept + 1s;
    recent.remember(admission("late"), later);
    EXPECT_TRUE(recent.admits(admission("late"), later));
}

} // namespace
