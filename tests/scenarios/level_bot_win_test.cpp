/*
 * Runs the game once in its own bot mode, without tapping through a GameDriver, and then checks
 * that the state lines it printed pair up one to one, in order, with the authored levels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "authored_levels.h"
#include "cutline_process.h"
#include "game_driver.h"
#include "support/test_world.h"

namespace {

using testing_support::AuthoredLevel;
using testing_support::GameDriver;
using testing_support::TempFolder;

// The bot plays every authored level from a fresh save, in play order, and wins each.
TEST(LevelBot, WinsEveryAuthoredLevelInPlayOrder) {
  std::string why;
  const std::vector<AuthoredLevel> levels = testing_support::AuthoredLevels(testing_support::ScenarioAssetsDir(), why);
  ASSERT_FALSE(levels.empty()) << why;
  TempFolder folder;
  const int count = static_cast<int>(levels.size());
  // The time limit grows with the level count: ten levels get 120 * 10 + 60 = 1260 seconds.
  const auto run = testing_support::RunCutline(
      {"--headless", "--bot", std::to_string(count), "--seed", "7", "--data-dir", folder.Path() + "/data", "--assets",
       testing_support::ScenarioAssetsDir()},
      std::chrono::seconds(120 * count + 60));
  // Only the last 4000 characters of a long log are shown. The size check stops the unsigned
  // subtraction from wrapping on a shorter log, which would make substr throw.
  EXPECT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);
  const std::vector<nlohmann::json> states = GameDriver::StateLines(run.out);
  // Fatal, because the loop below indexes both lists with the same i.
  ASSERT_EQ(states.size(), levels.size()) << run.out;
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i].templatePath);
    EXPECT_EQ(states[i].value("level", ""), levels[i].name);
    EXPECT_EQ(states[i].value("completedLevels", -1), static_cast<int>(i) + 1);
    EXPECT_TRUE(GameDriver::Shows(states[i], "ResultWinScreen")) << states[i].dump();
  }
}

}  // namespace
