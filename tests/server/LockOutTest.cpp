#include "server/auth/LockOut.h"

#include "server/store/StoreAddress.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// One guess each time the lock ends: the lengths double up to the cap and stay
// there, however long the guessing goes on.
TEST(LockOutTest, LockDoublesUpToItsCapAndKeepsItUntilAQuietDayOrARightPassword)
{
    const auto store = StoreAddress::open(":memory:");
    LockOut lockOut(*store);
    auto now = LockOut::Clock::time_point() + 100h;
    const std::chrono::seconds expected[] = {0s, 0s, 0s, 0s, 30s, 60s, 120s, 240s, 480s, 900s, 900s, 900s, 900s};
    for (const auto lock : expected) {
        EXPECT_EQ(lockOut.lockedFor("login:cook", now), 0s);
        EXPECT_EQ(lockOut.failed("login:cook", now), lock);
        EXPECT_EQ(lockOut.lockedFor("login:cook", now + 1s), lock > 0s ? lock - 1s : 0s);
        EXPECT_EQ(lockOut.lockedFor("login:nurse", now + 1s), 0s);
        now += lock + 1s;
    }

    // A quiet day forgets the failures.
    now += LockOut::kQuiet + 1s;
    for (int i = 0; i < LockOut::kFailures - 1; ++i)
        EXPECT_EQ(lockOut.failed("login:cook", now), 0s);
    EXPECT_EQ(lockOut.failed("login:cook", now), LockOut::kFirstLock);

    // So does a right password.
    lockOut.succeeded("login:cook");
    for (int i = 0; i < LockOut::kFailures - 1; ++i)
        EXPECT_EQ(lockOut.failed("login:cook", now + 1h), 0s);
}

} // namespace
