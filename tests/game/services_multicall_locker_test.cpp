/*
 * Tests a lock that lets a callback run once per key within a lock time. TryPlay returns true when
 * the call is let through and false while its key is locked, and the test world moves real time on
 * between calls.
 */
#include <gtest/gtest.h>

#include "services/ads/multicall_locker_utils.h"
#include "support/test_world.h"

namespace {

TEST(MulticallLockerTest, TheSameKeyRunsOnceWithinItsRealLockTime) {
  testing_support::TestWorld world;
  int runs = 0;
  const auto run = [&runs] { ++runs; };
  const MulticallInfo coins = MulticallInfo::CoinsFinishFlyIteraction();

  EXPECT_TRUE(MulticallLockerUtils::TryPlay(coins, run));
  world.GetTime().SetTimeScale(0.0f);  // the lock counts real time
  // After 0.02 seconds the key is still locked; the later 0.04 makes 0.06 in total, by when it is
  // free again.
  world.StepRealSeconds(0.02);
  EXPECT_FALSE(MulticallLockerUtils::TryPlay(coins, run));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(MulticallLockerUtils::TryPlay({"other", 0.05f}, run)) << "keys lock on their own";
  EXPECT_EQ(runs, 2);

  world.StepRealSeconds(0.04);
  EXPECT_TRUE(MulticallLockerUtils::TryPlay(coins, run));
  EXPECT_EQ(runs, 3);
}

TEST(MulticallLockerTest, AnEmptyKeyOrNoLockTimeNeverLocks) {
  testing_support::TestWorld world;
  int runs = 0;
  const auto run = [&runs] { ++runs; };
  for (const MulticallInfo& info : {MulticallInfo::Default(), MulticallInfo{"coins", 0.0f},
                                    MulticallInfo{"coins", 1e-9f}, MulticallInfo{"coins", -1.0f}}) {
    EXPECT_TRUE(MulticallLockerUtils::TryPlay(info, run));
    EXPECT_TRUE(MulticallLockerUtils::TryPlay(info, run));
  }
  // Four infos tried twice each make 8 runs, so no second try was refused.
  EXPECT_EQ(runs, 8);
  EXPECT_TRUE(MulticallLockerUtils::TryPlay({"coins", 0.05f}, nullptr)) << "a missing callback still takes the lock";
  EXPECT_FALSE(MulticallLockerUtils::TryPlay({"coins", 0.05f}, run));
}

}  // namespace
