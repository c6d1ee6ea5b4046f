// Pictures of the screens a match goes through (menu, game, revive, win, lose),
// taken by the real binary's `screenshot` command and checked by the colours of
// elements each must show. Set CUTLINE_RENDER_SHOTS to a folder to keep the
// pictures; without a GL context (no display) the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "authored_levels.h"
#include "game_driver.h"
#include "support/picture.h"
#include "support/test_world.h"

namespace {

using testing_support::AuthoredLevel;
using testing_support::GameDriver;
using testing_support::Picture;
using testing_support::TempFolder;

using Colour = std::function<bool(glm::ivec3)>;
const Colour kOrange = [](glm::ivec3 c) { return c.r > 200 && c.g > 70 && c.g < 170 && c.b < 100; };
const Colour kGreen = [](glm::ivec3 c) { return c.g > 150 && c.g > c.r + 50 && c.g > c.b + 30; };
const Colour kBlue = [](glm::ivec3 c) { return c.b > c.r + 60 && c.b > c.g + 15; };

// The share of the pixels within `radius` (window pixels) of a point that have the colour.
float Share(const Picture& picture, glm::vec2 at, glm::ivec2 radius, const Colour& colour) {
  const glm::ivec2 centre(at);
  return picture.Share(centre - radius, centre + radius, colour);
}

glm::vec2 ButtonCentre(const nlohmann::json& state, const std::string& kind, const std::string& field = "") {
  const std::string path = GameDriver::ButtonPath(state, kind, field);
  for (const nlohmann::json& button : state.value("buttons", nlohmann::json::array())) {
    if (button.value("path", "") == path) return {button.value("x", 0.0f), button.value("y", 0.0f)};
  }
  return {-1.0f, -1.0f};
}

class ScreensShot : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* keep = std::getenv("CUTLINE_RENDER_SHOTS");
    folder_ = keep && *keep ? std::string(keep) : temp_.Path();
    std::filesystem::create_directories(folder_);
    game_.emplace(temp_.Path() + "/data", "31");
  }

  // Settles the screen shown now, takes a picture of it and hands back the state
  // line of that moment. Skips the test when the game has no GL context to draw with.
  Picture Shoot(const std::string& name, nlohmann::json& state, int settleFrames = 60) {
    const std::string file = folder_ + "/" + name + ".png";
    game_->Send("wait " + std::to_string(settleFrames) + "\nscreenshot " + file);
    state = game_->State();
    if (!std::filesystem::exists(file) && game_->Errors().find("no GL context") != std::string::npos) {
      skipped_ = true;
      return {};
    }
    Picture picture = testing_support::LoadPicture(file);
    EXPECT_EQ(picture.width, 720) << file;
    EXPECT_EQ(picture.height, 1280) << file;
    return picture;
  }

  TempFolder temp_;
  std::string folder_;
  std::optional<GameDriver> game_;
  bool skipped_ = false;
};

TEST_F(ScreensShot, EveryScreenOfAMatchShowsItsButtons) {
  std::string why;
  const std::vector<AuthoredLevel> levels = testing_support::AuthoredLevels(testing_support::ScenarioAssetsDir(), why);
  int revive = -1;
  for (size_t i = 0; i < levels.size() && revive < 0; ++i) {
    if (levels[i].text.find("CheckpointTrigger") != std::string::npos &&
        levels[i].text.find("DeathTrigger") != std::string::npos) {
      revive = static_cast<int>(i);
    }
  }
  ASSERT_GE(revive, 2) << "the revive is shot on a level after the first two " << why;
  nlohmann::json state;

  ASSERT_FALSE(game_->WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "MenuScreen"); }).is_null());
  const Picture menu = Shoot("menu", state);
  if (skipped_) GTEST_SKIP() << "no GL context to draw with: " << game_->Errors();
  EXPECT_GT(Share(menu, ButtonCentre(state, "ChangeGameStateButton"), {120, 20}, kOrange), 0.5f) << "the play button";

  ASSERT_TRUE(game_->StartLevel()) << game_->Errors();
  ASSERT_FALSE(game_->WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "GameScreen"); }).is_null());
  const Picture match = Shoot("game", state);
  ASSERT_TRUE(GameDriver::Shows(state, "GameScreen"));
  // The player, in its signature colour, stands in the lower middle of the view.
  EXPECT_GT(Share(match, {360.0f, 760.0f}, {120, 120}, kBlue), 0.02f) << "the player";

  game_->Send("bot win 240");
  ASSERT_FALSE(game_->WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "ResultWinScreen"); }).is_null());
  const Picture win = Shoot("win", state);
  EXPECT_GT(Share(win, ButtonCentre(state, "", "_specialRewardButton"), {200, 10}, kGreen), 0.5f) << "the x5 offer";
  ASSERT_TRUE(game_->Continue()) << game_->Errors();

  ASSERT_TRUE(game_->StartLevel()) << game_->Errors();
  game_->Send("bot die 90");
  ASSERT_FALSE(game_->WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "ResultLoseScreen"); }).is_null());
  const Picture lose = Shoot("lose", state);
  EXPECT_GT(Share(lose, ButtonCentre(state, "ChangeGameStateButton", "_nextButton"), {200, 10}, kOrange), 0.5f)
      << "the way back to the menu";
  ASSERT_TRUE(game_->Continue()) << game_->Errors();

  ASSERT_TRUE(game_->WinLevels(revive - 1)) << game_->Errors();
  ASSERT_TRUE(game_->StartLevel()) << game_->Errors();
  game_->Send("bot checkpoint 90\nbot die 90");
  ASSERT_FALSE(game_->WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "ReviveScreen"); }).is_null());
  const Picture offer = Shoot("revive", state, 20);
  ASSERT_TRUE(GameDriver::Shows(state, "ReviveScreen")) << "the countdown ran out before the picture";
  EXPECT_GT(Share(offer, ButtonCentre(state, "Button", "_reviveButton") - glm::vec2(0.0f, 50.0f), {200, 6}, kGreen),
            0.5f)
      << "the revive button";
}

}  // namespace
