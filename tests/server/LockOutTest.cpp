#include "LockOut.h"

#include "StoreAddress.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(LockOutTest, LocksAfterFiveFailuresForAGrowingTimeAndForgetsAfterTheWindow)
{
    const auto store = StoreAddress::open(":memory:");
    LockOut lockOut(*store);
    auto now = LockOut::Clock::time_point() + 100h;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lockOut.failed("login:cook", now + i * 1s), 0s);
    EXPECT_EQ(lockOut.failed("login:cook", now + 4s), LockOut::kFirstLock);
    EXPECT_GT(lockOut.lockedFor("login:cook", now + 5s), 0s);
    EXPECT_EQ(lockOut.lockedFor("login:nurse", now + 5s), 0s);

    // Each failure after a lock doubles it.
    now += 4s + LockOut::kFirstLock;
    EXPECT_EQ(lockOut.lockedFor("login:cook", now), 0s);
    EXPECT_EQ(lockOut.failed("login:cook", now), 2 * LockOut::kFirstLock);
    now += 2 * LockOut::kFirstLock;
    EXPECT_EQ(lockOut.failed("login:cook", now), 4 * LockOut::kFirstLock);

    // Failures older than the window no longer count.
    now += LockOut::kWindow + 1s;
    EXPECT_EQ(lockOut.failed("login:cook", now), 0s);
    // A right password forgets the rest.
    lockOut.succeeded("login:cook");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lockOut.failed("login:cook", now), 0s);
}

} // namespace
