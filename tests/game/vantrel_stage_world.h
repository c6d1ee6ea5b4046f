#pragma once
// The booted game playing the throwing tutorial: the locations are the shipped
// ones with that level put first, so the match starts on it wherever it is
// listed. The level bot runs the player into the stage and stops there; the
// stage's enemies are then walking at the thrower and nobody taps.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bot/level_bot_player.h"
#include "characters/stages/vantrel_player.h"
#include "engine/assets/data_asset_parser.h"
#include "levels/levels_manager.h"
#include "levels/locations_settings.h"
#include "levels/stages/vantrel_level_controller.h"
#include "support/set_field.h"
#include "ui/screens/stages/vantrel_screen.h"
#include "ui_hud_world.h"

namespace vantrel_testing {

inline constexpr const char* kLevel = "Levels/Tutorial_04";
inline constexpr int kStageEnemies = 3;

class VantrelStageTest : public hud_testing::HudTest {
 protected:
  void SetUp() override {
    PlayTheLevelFirst();
    LevelsManager::Instance().CreateLevel();
    ui.world.Step(2);
    ASSERT_EQ(Level().LevelName(), "Tutorial_04");
    StartMatch();
    ASSERT_TRUE(RunIntoTheStage()) << "the player never reached the throwing stage";
  }

  VantrelLevelController& Stage() { return *Level().VantrelLevelController(); }
  VantrelPlayer& Thrower() { return *Stage().VantrelPlayer(); }
  VantrelScreen* StageScreen() { return screens.GetCurrentScreen<VantrelScreen>(); }

 private:
  void PlayTheLevelFirst() {
    std::ifstream in(testing_support::TestWorld::AssetsDir() + "/Resources/Data/Levels/LocationsSettings.json");
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(document.is_object());
    nlohmann::json& levels = document["fields"]["_tutorialLocationInfos"][0]["LocationLevels"];
    levels.insert(levels.begin(), nlohmann::json{{"LevelTemplate", {{"template", kLevel}}}});
    auto settings = std::dynamic_pointer_cast<LocationsSettings>(
        engine::ParseDataAsset(document, "LocationsSettings.json", "Test/Locations", &ui.world.GetResources()));
    ASSERT_NE(settings, nullptr);
    testing_support::SetField(LevelsManager::Instance(), "_currentLocationsSettings", settings);
    StatisticsManager::Instance().SetCurrentLocationIndex(0);
    StatisticsManager::Instance().SetCurrentLocationLevelIndex(0);
  }

  // The bot runs until the thrower stands in the player's place and its screen shows.
  bool RunIntoTheStage() {
    LevelBotPlayer bot(ui.world.GetEngine(), ui.world.GetInput());
    std::string why;
    bot.Begin(engine::BotGoal::Win, why);
    bool there = false;
    for (int frame = 0; frame < 60 * 30 && !there; ++frame) {
      if (Stage().IsRunning()) {
        bot.End();
      } else if (bot.Step(why) == engine::LevelBot::Status::Failed) {
        ADD_FAILURE() << why;
        return false;
      }
      ui.world.Step();
      there = Stage().IsRunning() && Thrower().GetSceneObject().ActiveInHierarchy() && StageScreen() != nullptr;
    }
    bot.End();
    ui.Settle();
    return there;
  }
};

}  // namespace vantrel_testing
