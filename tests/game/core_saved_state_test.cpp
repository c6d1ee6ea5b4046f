/*
 * Checks the values that outlast a run: statistics, play time and a sample data saver. Tests
 * change them through their managers, and many then read the save folder through a separate
 * serializer, so a pass shows that the value reached the disk and not just memory. Simulated
 * pauses stand for the game going to the background, which is when play time and saver data are
 * written.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data_saver_base.h"
#include "core/session_manager.h"
#include "core/statistics_manager.h"
#include "engine/storage/posix_file_system.h"
#include "engine/storage/save_file_serializer.h"
#include "support/log_capture.h"
#include "support/test_world.h"

// Keeps one number in memory, as the currency and skin stores do.
class CounterSaver : public DataSaverBase<CounterSaver> {
  ENGINE_TYPE(CounterSaver)

 public:
  static constexpr const char* Key = "counter_saver_value";
  int value = 0;
  // Counting loads and saves lets a test tell one call from several, which the stored value alone
  // would not show.
  int loads = 0;
  int saves = 0;

  void LoadData() override {
    ++loads;
    value = engine::Engine::Current().GetService<engine::SaveSerializer>()->Load<int>(Key, 0);
  }
  void SaveData() override {
    ++saves;
    engine::Engine::Current().GetService<engine::SaveSerializer>()->Save<int>(Key, value);
  }
};
ENGINE_DEFINE_TYPE(CounterSaver, engine::Component)

namespace {

class SavedStateTest : public ::testing::Test {
 protected:
  // What a fresh start of the game would read from the same folder.
  template <class T>
  T OnDisk(const std::string& key, T fallback) {
    // A new serializer over the same folder holds nothing from the running one, so it sees only
    // what was written out. Callers pass -1 as the fallback to tell a missing key from a stored 0.
    engine::PosixFileSystem files;
    engine::SaveSerializer reader(world.DataDir(), files);
    return reader.Load<T>(key, fallback);
  }

  testing_support::TestWorld world;
};

TEST_F(SavedStateTest, StatisticsGoStraightToTheDefaultFile) {
  struct Case {
    const char* key;
    int (StatisticsManager::*get)() const;
    void (StatisticsManager::*set)(int);
  };
  const Case cases[] = {
      {"completed_levels_count", &StatisticsManager::CompletedLevelsCount, &StatisticsManager::SetCompletedLevelsCount},
      {"battles_count", &StatisticsManager::BattlesCount, &StatisticsManager::SetBattlesCount},
      {"current_location_index", &StatisticsManager::CurrentLocationIndex, &StatisticsManager::SetCurrentLocationIndex},
      {"current_location_level_index", &StatisticsManager::CurrentLocationLevelIndex,
       &StatisticsManager::SetCurrentLocationLevelIndex},
  };
  StatisticsManager& stats = StatisticsManager::Instance();
  // Goes up per row, so the keys get 3, 4, 5 and 6. If two accessors shared a key, the later row's
  // check for 0 would fail.
  int next = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ((stats.*c.get)(), 0);  // fresh install
    (stats.*c.set)(next);
    EXPECT_EQ((stats.*c.get)(), next);
    EXPECT_EQ(OnDisk<int>(c.key, -1), next);
    // Written behind its back, it reads the new value: nothing is cached.
    world.GetSaveSerializer().Save<int>(c.key, next + 100);
    EXPECT_EQ((stats.*c.get)(), next + 100);
    ++next;
  }
}

TEST_F(SavedStateTest, StatisticsWithoutASerializerReadZeroAndSaySoOnce) {
  // With no serializer the 5 has nowhere to go and is not kept in memory either. The write and the
  // read together log one error, not two.
  world.GetEngine().SetService<engine::SaveSerializer>(nullptr);
  testing_support::ScopedLogCapture log;
  StatisticsManager::Instance().SetCompletedLevelsCount(5);
  EXPECT_EQ(StatisticsManager::Instance().CompletedLevelsCount(), 0);
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(SavedStateTest, PlayTimeStartsAtZeroAndCountsTimeBeforeTheManager) {
  EXPECT_FLOAT_EQ(SessionManager::Instance().IngameTimeSeconds(), 0.0f);
  world.StepRealSeconds(2.0);
  EXPECT_NEAR(SessionManager::Instance().IngameTimeSeconds(), 2.0f, 1e-3f);
  EXPECT_NEAR(SessionManager::Instance().SessionTime(), 2.0f, 1e-3f);
}

TEST_F(SavedStateTest, FirstReadOfARunAddsTimeSinceStart) {
  // Time passes before anything asks for the manager, yet its first read must include these three
  // seconds.
  world.StepRealSeconds(3.0);
  EXPECT_NEAR(SessionManager::Instance().IngameTimeSeconds(), 3.0f, 1e-3f);
}

TEST_F(SavedStateTest, BackgroundTimeIsNotPlayTime) {
  SessionManager& session = SessionManager::Instance();
  world.StepRealSeconds(1.0);
  world.GetEngine().SetApplicationPaused(true);
  EXPECT_NEAR(OnDisk<float>("IngameTimeSeconds", -1.0f), 1.0f, 1e-3f);  // brought up to date on the way out

  // The clock moves ten minutes with no frame run, as it would in the background. Only the second
  // before and the second after may count.
  world.GetClock().Advance(600.0);
  world.GetEngine().SetApplicationPaused(false);
  world.StepRealSeconds(1.0);

  // The tolerance is a little over one frame (1/60 is about 0.017 seconds), which leaves room for
  // the frame around the resume.
  EXPECT_NEAR(session.IngameTimeSeconds(), 2.0f, 0.02f);
}

TEST_F(SavedStateTest, MinutesReadTwiceAgreeAndEachReadStores) {
  SessionManager& session = SessionManager::Instance();
  world.StepRealSeconds(90.0);
  const float first = session.IngameTimeMinutes();
  // No time passes between the two reads, so the second adds nothing: 90 seconds is 1.5 minutes
  // both times, and the file holds 90.
  const float second = session.IngameTimeMinutes();
  EXPECT_NEAR(first, 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(first, second);
  EXPECT_NEAR(OnDisk<float>("IngameTimeSeconds", -1.0f), 90.0f, 1e-2f);
}

TEST_F(SavedStateTest, DataSaverLoadsOnceAndSavesOnTheWayToTheBackground) {
  // Stored before the saver is first asked for, because it loads once, on creation.
  world.GetSaveSerializer().Save<int>(CounterSaver::Key, 12);
  CounterSaver& saver = CounterSaver::Instance();
  EXPECT_EQ(saver.loads, 1);
  EXPECT_EQ(saver.value, 12);

  saver.value = 13;
  world.GetEngine().SetApplicationPaused(true);
  EXPECT_EQ(OnDisk<int>(CounterSaver::Key, -1), 13);

  saver.value = 14;  // changed after the last save: lost if the game is killed now
  world.GetEngine().SetApplicationPaused(false);
  // Coming back neither saves nor loads again, so 14 lives only in memory while the file keeps 13.
  EXPECT_EQ(saver.saves, 1);
  EXPECT_EQ(OnDisk<int>(CounterSaver::Key, -1), 13);
  EXPECT_EQ(saver.loads, 1);
}

}  // namespace
