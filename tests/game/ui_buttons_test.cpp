/*
 * Checks that touches on real screens reach the game: the game screen's touch area publishes
 * pointer keys on the event bus, and the menu and lose screens' buttons switch the game state.
 * Input is queued as pointer phases with a world step after each, or sent as a tap. Every
 * behaviour is also tried with the screen hidden, when nothing may react.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "core/events/i_event_handler.h"
#include "core/game_state_manager.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/menu_screen.h"
#include "ui/screens/result_lose_screen.h"
#include "ui_world.h"

namespace {

// Hears the bus and notes where the finger was when each key arrived.
class PointerKeysRecorder : public IEventHandler {
 public:
  struct Heard {
    std::string key;
    // Read from the input while the event is being handled, because the event itself brings no
    // position.
    glm::vec2 pointer;
    size_t parameters;
  };

  // Keeps a reference to the input, which must outlive the recorder. Both subscriptions are undone
  // in the destructor, as the bus is given a plain pointer.
  explicit PointerKeysRecorder(engine::Input& input) : _input(input) {
    EventsManager::Instance().Subscribe(EventKeys::GameDefaultPointerDown, this, false);
    EventsManager::Instance().Subscribe(EventKeys::GameDefaultPointerUp, this, false);
  }
  ~PointerKeysRecorder() override {
    EventsManager::Instance().Unsubscribe(EventKeys::GameDefaultPointerDown, this);
    EventsManager::Instance().Unsubscribe(EventKeys::GameDefaultPointerUp, this);
  }

  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override {
    heard.push_back({eventKey, _input.Pointer(0).position, pars.size()});
  }

  std::vector<Heard> heard;

 private:
  engine::Input& _input;
};

class ButtonsTest : public ::testing::Test {
 protected:
  ui_testing::UiWorld ui;
  // Bound to a member of ui, so ui has to stay declared above it.
  ScreensManager& screens = ui.screens;
};

TEST_F(ButtonsTest, TheGameScreensTouchAreaPublishesTheDefaultPointerKeysWherever) {
  screens.ShowScreen<GameScreen>();
  PointerKeysRecorder recorder(ui.world.GetInput());
  engine::Input& input = ui.world.GetInput();

  const glm::vec2 corners[] = {{20.0f, 30.0f}, {360.0f, 640.0f}, {700.0f, 1250.0f}};
  for (glm::vec2 at : corners) {
    // A step after each phase gives down, move and up a frame of their own, so the position read
    // at an event belongs to that phase. From the first corner the release lands at (25, -10),
    // below zero in y, and must still be published.
    input.QueuePointer(engine::PointerPhase::Down, at);
    ui.world.Step();
    input.QueuePointer(engine::PointerPhase::Move, at + glm::vec2(5.0f, -40.0f));
    ui.world.Step();
    input.QueuePointer(engine::PointerPhase::Up, at + glm::vec2(5.0f, -40.0f));
    ui.world.Step();
  }

  // Three touches give a down and an up each, and moves add nothing. The assertion is fatal
  // because the loop indexes up to entry 5.
  ASSERT_EQ(recorder.heard.size(), 6u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& down = recorder.heard[2 * i];
    const auto& up = recorder.heard[2 * i + 1];
    EXPECT_EQ(down.key, EventKeys::GameDefaultPointerDown);
    EXPECT_EQ(up.key, EventKeys::GameDefaultPointerUp);
    EXPECT_EQ(down.pointer, corners[i]) << "the reader finds the finger where it went down";
    EXPECT_EQ(up.pointer, corners[i] + glm::vec2(5.0f, -40.0f));
    EXPECT_EQ(down.parameters, 0u);
    EXPECT_EQ(up.parameters, 0u);
  }
}

TEST_F(ButtonsTest, AHiddenGameScreenTakesNoTouches) {
  screens.ShowScreen<GameScreen>();
  screens.HideScreen<GameScreen>();
  PointerKeysRecorder recorder(ui.world.GetInput());
  ui.Tap(glm::vec2(360.0f, 640.0f));
  EXPECT_TRUE(recorder.heard.empty());
}


TEST_F(ButtonsTest, EachScreensButtonSwitchesTheGameStateOnlyWhileItsScreenIsShown) {
  GameStateManager& states = GameStateManager::Instance();
  struct Case {
    // A plain function pointer is enough because the lambdas capture nothing. It hides the
    // template argument, so screens of different types fit in one table.
    ScreenBase* (*show)(ScreensManager&);
    std::string button;
    GameState from;
    GameState to;
  };
  const Case cases[] = {
      {[](ScreensManager& s) -> ScreenBase* { return s.ShowScreen<MenuScreen>(); }, "MenuScreen/Background/SafeArea/StartButton",
       GameState::Menu, GameState::Game},
      {[](ScreensManager& s) -> ScreenBase* { return s.ShowScreen<ResultLoseScreen>(); },
       "ResultLoseScreen/SafeArea/ContinueButton", GameState::Game, GameState::Menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Set before the tap so that reaching the target is a real change, and set again below, where
    // staying in this state is the proof.
    states.SetGameState(c.from);
    ScreenBase* screen = c.show(screens);
    ui.world.StepRealSeconds(1.0);  // the menu fades out when left for the game
    const glm::vec2 center = ui.CenterOf(c.button);
    ui.Tap(center);
    EXPECT_EQ(states.GetGameState(), c.to);

    // Hidden, its button is unwired even when pressed directly.
    states.SetGameState(c.from);
    screens.HideCurrentScreen(nullptr);
    ui.world.StepRealSeconds(1.0);
    EXPECT_FALSE(screen->IsActive());
    engine::SceneObject* buttonObject = ui.Find(c.button);
    ASSERT_NE(buttonObject, nullptr);
    // Press skips the hit test that a tap would go through. If the state stays put, the button's
    // handler is really detached and not just out of the finger's reach.
    buttonObject->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(states.GetGameState(), c.from);
  }
}

}  // namespace
