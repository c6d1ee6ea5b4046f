/*
 * Checks a joystick filter that keeps a direction and moves it towards the direction of each new
 * delta. The share of the way it goes is the delta's length divided by the sensetive setting, at
 * most 1; the result is cut to length 1 and stored as the start of the next call. The setting
 * comes from an asset looked up when a filter is made, and a missing or non-positive value gives
 * one logged error and a default.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "input/eight_input.h"
#include "input/eight_input_settings.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// Has to match the value in the real asset: the first test compares the two, and the filter cases
// scale their deltas by it.
constexpr float kSensetive = 10.0f;  // as authored

void ExpectVector(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(EightInputTest, SettingsLoadFromTheirResourcePath) {
  testing_support::TestWorld world;
  const auto settings = world.GetResources().Load<EightInputSettings>("Data/Input/EightInputSettings");
  ASSERT_NE(settings, nullptr);
  EXPECT_FLOAT_EQ(settings->sensetive, kSensetive);

  testing_support::ScopedLogCapture log;
  EightInput filter;
  EXPECT_EQ(log.Lines().size(), 0u) << "the filter finds the asset";
}

TEST(EightInputTest, FilterSteps) {
  testing_support::TestWorld world;
  const glm::vec2 right(1.0f, 0.0f);
  const glm::vec2 up(0.0f, 1.0f);
  struct Case {
    const char* name;
    glm::vec2 start;
    glm::vec2 delta;
    glm::vec2 expected;
  };
  // Half the length blends (1, 0) and (0, 1) evenly into (0.5, 0.5). In the last case a tenth of
  // the way from (3, 0) to (0, 1) is (2.7, 0.1), which is then normalized because it is longer
  // than 1.
  const Case cases[] = {
      {"a delta of the full length takes its direction exactly", right, up * kSensetive, up},
      {"a longer one too", right, glm::vec2(-30.0f, 40.0f), glm::vec2(-0.6f, 0.8f)},
      {"half the length goes half way", right, up * (kSensetive / 2), glm::vec2(0.5f, 0.5f)},
      {"a zero delta leaves the joystick", glm::vec2(0.3f, -0.2f), glm::vec2(0.0f), glm::vec2(0.3f, -0.2f)},
      {"never longer than 1", glm::vec2(3.0f, 0.0f), up * (kSensetive / 10), glm::normalize(glm::vec2(2.7f, 0.1f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new filter for each case, as the stored direction would otherwise leak into the next one.
    EightInput filter(c.start);
    const glm::vec2 direction = filter.GetDirection(c.delta);
    ExpectVector(direction, c.expected);
    EXPECT_LE(glm::length(direction), 1.0f + 1e-6f);
    // It is stored: a zero delta now returns the same.
    ExpectVector(filter.GetDirection(glm::vec2(0.0f)), direction);
  }

  EightInput reset(right);
  // Overwrites the stored direction. Had (1, 0) stayed, the quarter step below would give (0.75,
  // 0.25) instead of (0, 0.25).
  reset.SetVector(glm::vec2(0.0f));
  ExpectVector(reset.GetDirection(up * (kSensetive / 4)), up * 0.25f);
}

TEST(EightInputTest, MissingOrUnsoundSettingsFallBackToDefaults) {
  struct Case {
    const char* name;
    const char* assetText;  // null: no asset at all
    const char* expectedError;
  };
  const Case cases[] = {
      {"missing", nullptr, "Can't find resource of EightInputSettings"},
      {"zero", R"({"type": "EightInputSettings", "fields": {"sensetive": 0}})",
       "Data/Input/EightInputSettings: sensetive must be above 0"},
      {"negative", R"({"type": "EightInputSettings", "fields": {"sensetive": -4}})",
       "Data/Input/EightInputSettings: sensetive must be above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder assets;
    std::filesystem::create_directories(assets.Path() + "/Resources/Data/Input");
    // With no text the folder stays empty, which is the missing case.
    if (c.assetText) std::ofstream(assets.Path() + "/Resources/Data/Input/EightInputSettings.json") << c.assetText;
    engine::Resources resources(assets.Path());  // outlives the engine it serves
    testing_support::TestWorld world;
    // Must come before the filter is made, because that is when the settings are looked up.
    world.GetEngine().SetService<engine::Resources>(&resources);

    testing_support::ScopedLogCapture log;
    EightInput filter;
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains(c.expectedError));
    // A delta of exactly the default length must arrive at the full direction; a larger fallback
    // value would stop short of 1.
    ExpectVector(filter.GetDirection(glm::vec2(0.0f, EightInputSettings::kDefaultSensetive)), glm::vec2(0.0f, 1.0f));

    EightInput second;
    EXPECT_EQ(log.Errors(), 1) << "loaded once, not per filter";
  }
}

}  // namespace
