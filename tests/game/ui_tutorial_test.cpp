/*
 * Follows the touch prompt of the game screen from its show to its end, and checks how FormatText
 * fills numbered places. The prompt tests show GameScreen with an info that tells whether a match
 * is starting, step real time and read the alpha of the prompt. The number of
 * GameDefaultPointerDown handlers tells whether a touch is awaited: one while the prompt waits,
 * none after the first touch or a hide.
 */
#include <gtest/gtest.h>

#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "engine/ui/canvas_group.h"
#include "ui/screens/game_screeen_show_info.h"
#include "ui/screens/game_screen.h"
#include "ui/text_format.h"
#include "ui_world.h"

namespace {

class TouchTutorialTest : public ::testing::Test {
 protected:
  // Null until GameScreen has been shown once. An inactive object is found too, which the test for
  // the switched-off prompt needs.
  engine::SceneObject* Root() { return ui.Find("GameScreen/Tutorial"); }
  engine::CanvasGroup& Prompt() {
    return *ui.Find("GameScreen/Tutorial/SafeArea/TutorialPrompt")->GetComponent<engine::CanvasGroup>();
  }

  ui_testing::UiWorld ui;
  ScreensManager& screens = ui.screens;
};

TEST_F(TouchTutorialTest, AtTheStartOfAMatchThePromptFadesInAfterItsDelayAndOutAfterTheFirstTouch) {
  const GameScreeenShowInfo firstShow(true);
  screens.ShowScreen<GameScreen>(&firstShow);
  ASSERT_NE(Root(), nullptr);
  EXPECT_TRUE(Root()->ActiveSelf());
  engine::CanvasGroup& prompt = Prompt();
  EXPECT_FLOAT_EQ(prompt.Alpha(), 0.0f);

  ui.world.StepRealSeconds(0.3);  // authored delay 0.4 s
  EXPECT_FLOAT_EQ(prompt.Alpha(), 0.0f);
  EXPECT_TRUE(prompt.Interactable() == false);
  // 1.3 s have passed by then, beyond the 0.8 s of delay and fade together.
  ui.world.StepRealSeconds(1.0);  // and 0.4 s of fade
  EXPECT_FLOAT_EQ(prompt.Alpha(), 1.0f);

  ui.Tap(glm::vec2(360.0f, 900.0f));
  ui.world.StepRealSeconds(0.2);  // authored 0.3 s before it fades out
  EXPECT_FLOAT_EQ(prompt.Alpha(), 1.0f);
  ui.world.StepRealSeconds(1.0);
  EXPECT_FLOAT_EQ(prompt.Alpha(), 0.0f);

  // Only the first touch counts.
  EXPECT_EQ(EventsManager::Instance().HandlersCount(EventKeys::GameDefaultPointerDown), 0u);
}

TEST_F(TouchTutorialTest, TheFadeRunsOnRealTimeThroughSlowMotion) {
  // At this scale 1.5 real seconds are only 0.075 s of game time, less than the delay alone, so a
  // prompt running on game time would still be at alpha 0.
  ui.world.GetTime().SetTimeScale(0.05f);
  const GameScreeenShowInfo firstShow(true);
  screens.ShowScreen<GameScreen>(&firstShow);
  ui.world.StepRealSeconds(1.5);
  EXPECT_FLOAT_EQ(Prompt().Alpha(), 1.0f);
}

TEST_F(TouchTutorialTest, ItStaysOffUnlessTheScreenShowsAtAMatchStart) {
  const GameScreeenShowInfo later(false);
  const ScreenBaseShowInfo plain;
  // Three ways of not being a match start: the flag is off, the info is of the base type, or there
  // is none.
  const ScreenBaseShowInfo* infos[] = {&later, &plain, nullptr};
  for (const ScreenBaseShowInfo* info : infos) {
    screens.ShowScreen<GameScreen>(info);
    ui.Settle();  // the one before plays its hide first
    EXPECT_FALSE(Root()->ActiveSelf());
    EXPECT_EQ(EventsManager::Instance().HandlersCount(EventKeys::GameDefaultPointerDown), 0u);
  }
  const GameScreeenShowInfo firstShow(true);
  screens.ShowScreen<GameScreen>(&firstShow);
  ui.Settle();
  EXPECT_TRUE(Root()->ActiveSelf());
  EXPECT_EQ(EventsManager::Instance().HandlersCount(EventKeys::GameDefaultPointerDown), 1u);
  // The handler has to go with the hide itself, without a step, or a hidden screen would still
  // answer touches.
  screens.HideScreen<GameScreen>();
  EXPECT_EQ(EventsManager::Instance().HandlersCount(EventKeys::GameDefaultPointerDown), 0u);
}

TEST(TextFormatTest, FillsNumberedPlaces) {
  EXPECT_EQ(FormatText("x{0}", {"12"}), "x12");
  EXPECT_EQ(FormatText("{0}/{1}", {"1", "5"}), "1/5");
  EXPECT_EQ(FormatText("{1} of {0}", {"5", "1"}), "1 of 5");
  // A number without an argument, a name in braces and an unclosed brace are all copied as they
  // stand.
  EXPECT_EQ(FormatText("{2} {x} {", {"a"}), "{2} {x} {");
  EXPECT_EQ(FormatText("", {"a"}), "");
}

}  // namespace
