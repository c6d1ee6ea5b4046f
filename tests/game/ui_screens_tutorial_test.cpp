// The stage tutorials: the game nearly stands still while one is up, and its
// close button hands over to whoever showed it.
#include <string>

#include <gtest/gtest.h>

#include "core/time_manager.h"
#include "ui/screens/character_slicing_tutorial_screen.h"
#include "ui/screens/flight_slicer_move_tutorial_screen.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/tutorial_screen_show_info.h"
#include "ui_world.h"

namespace {

// Every test runs once for each screen name. The name picks the type to show and is also the first
// part of the button's path.
class TutorialScreensTest : public ::testing::TestWithParam<std::string> {
 protected:
  float TimeScale() { return ui.world.GetTime().TimeScale(); }
  // ShowScreen takes a type, so the name is matched by hand. Any name other than the first ends up
  // at the flight tutorial, so a new value in the suite needs its own branch here.
  ScreenBase* Show(const ScreenBaseShowInfo* info) {
    if (GetParam() == "CharacterSlicingTutorialScreen") return screens.ShowScreen<CharacterSlicingTutorialScreen>(info);
    return screens.ShowScreen<FlightSlicerMoveTutorialScreen>(info);
  }
  std::string Close() { return GetParam() + "/SafeArea/CloseButton"; }

  ui_testing::UiWorld ui;
  ScreensManager& screens = ui.screens;
};

TEST_P(TutorialScreensTest, SlowsTheGameUntilClosedAndTheNextScreenReplacesIt) {
  int closes = 0;
  // The screen gets only a pointer to this info and the callback runs later, during the tap, so
  // both the info and the counter have to live until then.
  const TutorialScreenShowInfo info([&] {
    ++closes;
    screens.ShowScreen<GameScreen>();
  });
  ScreenBase* tutorial = Show(&info);
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FLOAT_EQ(TimeScale(), 0.001f);
  ui.Settle();  // the pop-in runs in real time
  EXPECT_FLOAT_EQ(TimeScale(), 0.001f);

  ui.Tap(Close());
  EXPECT_EQ(closes, 1);
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << "back to normal speed as soon as it starts hiding";
  ui.Settle();
  EXPECT_FALSE(tutorial->IsActive());
  EXPECT_NE(screens.GetCurrentScreen<GameScreen>(), nullptr);
}

TEST_P(TutorialScreensTest, AForeignInfoGetsNoCallAndTheTutorialStays) {
  // The plain base info carries no callback. Closing then has nobody to hand over to, so the
  // tutorial stays up and the game stays slow.
  const ScreenBaseShowInfo plain;
  ScreenBase* tutorial = Show(&plain);
  ui.Settle();
  ui.Tap(Close());
  EXPECT_TRUE(tutorial->IsActive());
  EXPECT_FLOAT_EQ(TimeScale(), 0.001f);
}

TEST_P(TutorialScreensTest, ARunningSlowMotionIsEndedByTheHide) {
  // A slow motion is already running when the tutorial opens, and the tutorial's own scale
  // replaces it.
  TimeManager::Instance().SetTimeScale(TimeChangeInfo::DefaultSlowMo);
  ScreenBase* tutorial = Show(nullptr);
  EXPECT_FLOAT_EQ(TimeScale(), 0.001f) << "set at once";
  ASSERT_NE(tutorial, nullptr);
  // No game screen is up yet, so this hide must leave the tutorial alone. The show after it
  // replaces the tutorial, and the scale then has to be 1.0 and not the earlier slow motion.
  screens.HideScreen<GameScreen>();
  screens.ShowScreen<GameScreen>();
  ui.Settle();
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Stages, TutorialScreensTest,
                         ::testing::Values("CharacterSlicingTutorialScreen", "FlightSlicerMoveTutorialScreen"));

}  // namespace
