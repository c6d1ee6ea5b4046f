// The levels manager: building the level of the saved location with its look,
// starting it, and turning its end into counted progress after the real-time wait.
#include <cctype>

#include <gtest/gtest.h>

#include "camera/camera_controller.h"
#include "core/game_state_fields.h"
#include "core/game_state_manager.h"
#include "core/seams/levels_service.h"
#include "core/seams/seam.h"
#include "core/statistics_manager.h"
#include "engine/render/null_renderer.h"
#include "levels_fixture.h"
#include "services/analytics/analytics_manager.h"
#include "support/log_capture.h"

namespace {

using levels_testing::Json;
using levels_testing::LevelsWorld;
using levels_testing::TestLocation;
using levels_testing::ManagerOptions;

// The numbers all differ from each other, so a value written to the wrong render setting shows up.
// A record with fog off carries them too, which lets a test see that they are not applied.
Json Fog(bool isFog) {
  return {{"IsFog", isFog}, {"Color", Json::array({0.1, 0.2, 0.3, 1.0})}, {"Mode", "ExponentialSquared"},
          {"Density", 0.5}, {"Start", 3.0}, {"End", 7.0}};
}

class LevelsManagerTest : public ::testing::Test {
 protected:
  // Two locations of two and one levels; the second location has fog.
  LevelsManager& TwoLocations(const ManagerOptions& options = {}) {
    fixture.assets.AddTemplate("Levels/A1", levels_testing::LevelDocument("A1"));
    fixture.assets.AddTemplate("Levels/A2", levels_testing::LevelDocument("A2"));
    fixture.assets.AddTemplate("Levels/B1", levels_testing::LevelDocument("B1"));
    TestLocation first{"A", {"Levels/A1", "Levels/A2"}, Fog(false), {0.1f, 0.1f, 0.1f, 1.0f}};
    TestLocation second{"B", {"Levels/B1"}, Fog(true), {0.9f, 0.8f, 0.7f, 1.0f}};
    // There are no tutorials, so saved location index 0 is A and index 1 is B. Their ambient
    // colours differ, so the look tells which location was applied.
    fixture.assets.AddAsset<LocationsSettings>("Data/Locations", levels_testing::LocationsDocument({}, {first, second}));
    return fixture.MakeManager(options);
  }

  engine::RenderSettings& Render() { return fixture.world.GetRenderer().Settings(); }
  StatisticsManager& Statistics() { return StatisticsManager::Instance(); }

  // Starts the built level and lands the player.
  LevelBase& Play(LevelsManager& manager) {
    // The match has to be started before the landing events arrive, as they are what completes the
    // entry. CreateLevel must have built a level first, and the returned reference holds only
    // until the next CreateLevel.
    manager.StartMatch();
    fixture.Land();
    return *manager.CurrentLevel();
  }

  // Counts over all events reported since the fixture was made, not just those since the last
  // call.
  int Reported(const std::string& name) {
    int count = 0;
    for (const auto& event : fixture.Analytics().Events()) count += event.name == name ? 1 : 0;
    return count;
  }

  static std::string Param(const engine::FakeAnalytics::Reported& event, const std::string& key) {
    // An event without any parameters and an event lacking this one give different texts, so a
    // failed comparison tells the two apart.
    if (!event.parameters) return "<none>";
    for (const auto& [name, value] : *event.parameters) {
      if (name == key) return engine::AnalyticsValueText(value);
    }
    return "<missing>";
  }

  LevelsWorld fixture;
};

TEST_F(LevelsManagerTest, BuildsTheSavedLevelAndRegistersAsTheLevelsService) {
  LevelsManager& manager = TwoLocations();
  // The manager is found through the seam before any level has been built.
  EXPECT_EQ(Seam<ILevelsService>(), &manager);
  // The saved index counts from zero, so 1 picks the second level, A2.
  Statistics().SetCurrentLocationLevelIndex(1);
  manager.CreateLevel();
  LevelBase* level = manager.CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->LevelName(), "A2");
  ASSERT_NE(level->Player(), nullptr);
  EXPECT_EQ(manager.CurrentGameCenter(), &level->Player()->GetTransform());
  EXPECT_EQ(manager.IngameSpawnObjectsRoot()->GetSceneObject().Name(), "Spawned");
}

TEST_F(LevelsManagerTest, AManagerPlacedInTheSceneComesUpAndServesAtOnce) {
  // Adding the component is all that happens here: no settings are loaded and no step is run, yet
  // the manager must already be reachable both ways.
  auto& placed = fixture.world.GetWorld().CreateObject("LevelsManager").AddComponent<LevelsManager>();
  EXPECT_EQ(LevelsManager::ExistingInstance(), &placed);
  EXPECT_EQ(Seam<ILevelsService>(), &placed);
}

TEST_F(LevelsManagerTest, RebuildingDisposesAndDestroysTheOldLevel) {
  LevelsManager& manager = TwoLocations();
  manager.CreateLevel();
  // The reference reads as null once its object is destroyed, so it can be checked after the
  // rebuild, when a plain pointer would dangle.
  engine::Ref<LevelBase> first(manager.CurrentLevel());
  int disposed = 0;
  first->OnLevelDisposed.Add([&] { ++disposed; });
  manager.CreateLevel();
  // Gives the world a frame to carry out the destruction before the reference is checked.
  fixture.world.Step();
  EXPECT_EQ(disposed, 1);
  EXPECT_EQ(first.Get(), nullptr);
  ASSERT_NE(manager.CurrentLevel(), nullptr);
  EXPECT_EQ(manager.CurrentLevel()->LevelName(), "A1");  // a rebuild without a win builds the same level
}

TEST_F(LevelsManagerTest, PastTheLastLevelTheNextLocationStartsWithItsLook) {
  LevelsManager& manager = TwoLocations();
  // Location A has levels 0 and 1, so index 2 is one past its end. CreateLevel then writes back
  // location 1 and level 0 and builds B1.
  Statistics().SetCurrentLocationLevelIndex(2);
  manager.CreateLevel();
  EXPECT_EQ(Statistics().CurrentLocationLevelIndex(), 0);
  EXPECT_EQ(Statistics().CurrentLocationIndex(), 1);
  EXPECT_EQ(manager.CurrentLevel()->LevelName(), "B1");
  // The location stores four colour components, but the ambient setting takes only the first
  // three.
  EXPECT_EQ(Render().ambientColour, glm::vec3(0.9f, 0.8f, 0.7f));
  EXPECT_EQ(Render().fog, engine::FogMode::ExponentialSquared);
  EXPECT_EQ(Render().fogColour, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_FLOAT_EQ(Render().fogDensity, 0.5f);
  EXPECT_FLOAT_EQ(Render().fogStart, 3.0f);
  EXPECT_FLOAT_EQ(Render().fogEnd, 7.0f);
}

TEST_F(LevelsManagerTest, ALocationWithoutFogTurnsItOffAndLeavesTheOtherFogValues) {
  LevelsManager& manager = TwoLocations();
  // These values are set before the build and differ from those in location A's own fog record.
  // Had that record been copied, the density would read 0.5 instead of 0.25.
  Render().fog = engine::FogMode::Linear;
  Render().fogColour = glm::vec4(0.7f, 0.6f, 0.5f, 1.0f);
  Render().fogDensity = 0.25f;
  Render().fogStart = 11.0f;
  Render().fogEnd = 22.0f;
  manager.CreateLevel();
  EXPECT_EQ(Render().fog, engine::FogMode::Off);
  EXPECT_EQ(Render().fogColour, glm::vec4(0.7f, 0.6f, 0.5f, 1.0f));
  EXPECT_FLOAT_EQ(Render().fogDensity, 0.25f);
  EXPECT_FLOAT_EQ(Render().fogStart, 11.0f);
  EXPECT_FLOAT_EQ(Render().fogEnd, 22.0f);
  EXPECT_EQ(Render().ambientColour, glm::vec3(0.1f, 0.1f, 0.1f));
}

TEST_F(LevelsManagerTest, CurrentLevelInfoWrapsWhileCreateLevelMovesOn) {
  LevelsManager& manager = TwoLocations();
  Statistics().SetCurrentLocationLevelIndex(3);
  // Index 3 wraps to 3 % 2 = 1 here and names A2, while CreateLevel treats the same index as past
  // the end and moves on to B1. The info has to be read first, because CreateLevel changes the
  // saved indices.
  EXPECT_EQ(manager.CurrentLocationsSettings()->CurrentLevelInfo()->LevelTemplate->Name(), "A2");
  manager.CreateLevel();
  EXPECT_EQ(manager.CurrentLevel()->LevelName(), "B1");
}

TEST_F(LevelsManagerTest, StartMatchReportsTheLevelStart) {
  LevelsManager& manager = TwoLocations();
  manager.CreateLevel();
  manager.StartMatch();
  // Stops the test if nothing was reported, since back() on an empty list is undefined. The player
  // has not landed yet, so the report belongs to the start of the match and not to the end of the
  // entry.
  ASSERT_EQ(Reported("level_start"), 1);
  EXPECT_EQ(Param(fixture.Analytics().Events().back(), std::string(AnalyticsManager::LevelParameter)), "A1");
}

TEST_F(LevelsManagerTest, AWinIsCountedOnlyAfterTheRealTimeWait) {
  ManagerOptions options;
  options.durationOfWin = 2.0f;
  LevelsManager& manager = TwoLocations(options);
  manager.CreateLevel();
  LevelBase& level = Play(manager);
  level.CompleteLevel();

  // A win runs at half speed, a loss at a quarter.
  EXPECT_FLOAT_EQ(fixture.world.GetTime().TimeScale(), 0.5f);
  EXPECT_EQ(level.CameraController()->CurrentCameraType(), "FinishCamera");
  EXPECT_EQ(Reported("level_finish"), 1);  // reported before the wait
  EXPECT_TRUE(manager.IsResultPending());
  fixture.world.StepRealSeconds(1.5);
  EXPECT_EQ(Statistics().CompletedLevelsCount(), 0);
  EXPECT_EQ(Statistics().CurrentLocationLevelIndex(), 0);

  // The waits add up to 2.1 real seconds against a duration of 2.0. At half speed only about 1.05
  // seconds of game time have passed, so the wait must be measured in real time.
  fixture.world.StepRealSeconds(0.6);
  EXPECT_FALSE(manager.IsResultPending());
  EXPECT_FLOAT_EQ(fixture.world.GetTime().TimeScale(), 1.0f);
  // The completed count and the level index move together, and only here. Anything that reads them
  // during the wait still sees the old progress.
  EXPECT_EQ(Statistics().CompletedLevelsCount(), 1);
  EXPECT_EQ(Statistics().CurrentLocationLevelIndex(), 1);
}

TEST_F(LevelsManagerTest, ALossSlowsDownAndLeavesTheCountersAlone) {
  LevelsManager& manager = TwoLocations();
  manager.CreateLevel();
  LevelBase& level = Play(manager);
  const std::string cameraBefore = level.CameraController()->CurrentCameraType();
  level.FinishLevel(false);
  EXPECT_FLOAT_EQ(fixture.world.GetTime().TimeScale(), 0.25f);
  // Only a win switches to the finish camera. After a loss the camera stays as it was.
  EXPECT_EQ(level.CameraController()->CurrentCameraType(), cameraBefore);
  fixture.world.StepRealSeconds(1.2);
  EXPECT_FLOAT_EQ(fixture.world.GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(Statistics().CompletedLevelsCount(), 0);
  EXPECT_EQ(Statistics().CurrentLocationLevelIndex(), 0);
  const auto& finish = fixture.Analytics().Events().back();
  EXPECT_EQ(finish.name, "level_finish");
  // The flag is compared as text because Param turns every value into a string.
  EXPECT_EQ(Param(finish, "result"), "false");
  EXPECT_EQ(Param(finish, std::string(AnalyticsManager::LevelParameter)), "A1");
}

TEST_F(LevelsManagerTest, RebuildingDuringTheWaitDropsTheResult) {
  LevelsManager& manager = TwoLocations();
  manager.CreateLevel();
  Play(manager).CompleteLevel();
  // The rebuild comes while the win is still waiting to be counted. The 1.5 seconds that follow
  // are enough for a default wait to end, so a result that survived the rebuild would raise the
  // count to 1.
  manager.CreateLevel();
  fixture.world.StepRealSeconds(1.5);
  EXPECT_EQ(Statistics().CompletedLevelsCount(), 0);
}

TEST_F(LevelsManagerTest, AWinCameraMissingFromTheTableKeepsTheCameraAndLogsOnce) {
  ManagerOptions options;
  options.winCameraType = "NoSuchCamera";
  LevelsManager& manager = TwoLocations(options);
  manager.CreateLevel();
  LevelBase& level = Play(manager);
  fixture.world.Step(10);
  // Settles which camera is active before the win. Without this the later check could not tell a
  // kept camera from one that was never reached.
  ASSERT_EQ(level.CameraController()->CurrentCameraType(), "ThirdPersonCamera");
  // The capture begins after the setup, so only lines logged by the win and its wait are counted.
  testing_support::ScopedLogCapture log;
  level.CompleteLevel();
  fixture.world.StepRealSeconds(1.2);
  EXPECT_EQ(level.CameraController()->CurrentCameraType(), "ThirdPersonCamera");
  EXPECT_EQ(log.CountContaining("NoSuchCamera"), 1);
  // The missing camera costs only the camera change. The win is still counted after the wait.
  EXPECT_EQ(Statistics().CompletedLevelsCount(), 1);
}

struct BrokenLevelCase {
  // Also becomes the test's name once its other characters are replaced.
  const char* what;
  levels_testing::LevelOptions options;
  // When false, the options are not used and the location's only level entry holds a null
  // template.
  bool authorTemplate;
  const char* named;  // the error line names this
};

class BrokenLevelTest : public LevelsManagerTest, public ::testing::WithParamInterface<BrokenLevelCase> {};

TEST_P(BrokenLevelTest, OneErrorNamesItAndPlayGoesBackToTheMenuWithTheCountersUntouched) {
  const BrokenLevelCase& broken = GetParam();
  if (broken.authorTemplate) fixture.assets.AddTemplate("Levels/Broken", levels_testing::LevelDocument("Broken", broken.options));
  Json levels = broken.authorTemplate ? Json::array({{{"LevelTemplate", {{"template", "Levels/Broken"}}}}})
                                      : Json::array({{{"LevelTemplate", nullptr}}});
  // The document is made without levels and its level list is then replaced, so that a null
  // template can be put in as well as a real one.
  Json document = levels_testing::LocationsDocument({}, {{"Only", {}}});
  document["fields"]["_locationInfos"][0]["LocationLevels"] = levels;
  fixture.assets.AddAsset<LocationsSettings>("Data/Locations", document);
  LevelsManager& manager = fixture.MakeManager();
  // Starts from 3 and not 0, so that both a counted level and a reset would show.
  Statistics().SetCompletedLevelsCount(3);
  // The state has to differ from Menu beforehand, or the check for the return to the menu would
  // prove nothing.
  GameStateManager::Instance().SetGameState(GameState::Game);

  testing_support::ScopedLogCapture log;
  manager.CreateLevel();
  EXPECT_EQ(manager.CurrentLevel(), nullptr);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(log.CountContaining(broken.named), 1);

  // Starting without a level must not crash. The state is read two steps later, which leaves the
  // manager time to go back to the menu.
  manager.StartMatch();
  fixture.world.Step(2);
  EXPECT_EQ(GameStateManager::Instance().GetGameState(), GameState::Menu);
  EXPECT_EQ(Statistics().CompletedLevelsCount(), 3);
  EXPECT_EQ(Statistics().CurrentLocationLevelIndex(), 0);
  EXPECT_EQ(Statistics().CurrentLocationIndex(), 0);
  // An instance made from the template would carry this name, so finding none shows that no
  // half-built level is left in the world.
  EXPECT_EQ(fixture.world.GetWorld().Find("Broken(Clone)"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BrokenLevelTest,
    ::testing::Values(BrokenLevelCase{"no level template", {}, false, "level 0 of location \"Only\""},
                      BrokenLevelCase{"no player template", {"LevelThirdPerson", "", {}}, true, "Broken"},
                      BrokenLevelCase{"a player template that is not there", {"LevelThirdPerson", "Prefabs/Missing", {}},
                                      true, "Broken"}),
    [](const ::testing::TestParamInfo<BrokenLevelCase>& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "no level
      // template" becomes "no_level_template". The cast is needed because isalnum is undefined for
      // negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(LevelsManagerTest, TheStateLineCarriesTheLevelAndThePlayer) {
  LevelsManager& manager = TwoLocations();
  Statistics().SetCurrentLocationLevelIndex(1);
  manager.CreateLevel();
  LevelBase& level = *manager.CurrentLevel();
  level.SaveCheckPoint();
  Json state;
  // The function is handed only the document, so it has to find the level and the saved index by
  // itself.
  AddGameStateFields(state);
  EXPECT_EQ(state["level"], "A2");
  EXPECT_EQ(state["levelIndex"], 1);
  EXPECT_EQ(state["kills"], 0);
  EXPECT_EQ(state["checkpoint"], true);
  EXPECT_EQ(state["revived"], false);
  // The match was never started, so the player still stands at the first point of the entry curve.
  EXPECT_FLOAT_EQ(state["player"]["z"].get<float>(), levels_testing::kPoint1.z);
  EXPECT_EQ(state["player"]["alive"], true);
}

}  // namespace
