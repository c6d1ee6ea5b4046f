/*
 * Feeds the script runner one command per Next call, as a small state machine over _phase. A level
 * takes four commands: tap the start button, play to a win, print the state, tap the way back.
 * When a button is missing the phase stays put and a one-frame wait is returned, so the following
 * call looks again.
 */
#include "bot/bot_session_script.h"

#include "core/game_state_manager.h"
#include "engine/ui/ui_system.h"
#include "ui/buttons/change_game_state_button.h"

BotSessionScript::BotSessionScript(int64_t levels, engine::World& world, engine::ScriptInterface& ui)
    : _world(world), _ui(ui), _levelsLeft(levels) {}

engine::ScriptFetch BotSessionScript::Next() {
  switch (_phase) {
    case Phase::Start: {
      const GameStateManager* states = GameStateManager::ExistingInstance();
      const std::string path =
          states && states->GetGameState() == GameState::Menu ? ButtonTo(GameState::Game) : std::string();
      if (path.empty()) return WaitForButton("the button that starts the game");
      _phase = Phase::Play;
      return Emit(engine::TapCommand{path});
    }
    case Phase::Play:
      _phase = Phase::Result;
      return Emit(engine::BotCommand{engine::BotGoal::Win, kLevelTimeout});
    case Phase::Result:
      // Looked up before the state line but tapped on the call after it, so the path is kept in a
      // member.
      _continuePath = ButtonTo(GameState::Menu);
      if (_continuePath.empty()) _continuePath = ResultNextButton();
      if (_continuePath.empty()) return WaitForButton("the result's button back to the menu");
      _phase = Phase::Continue;
      return Emit(engine::StateCommand{});
    case Phase::Continue:
      // With 2 levels left the count drops to 1 and the menu is awaited again; the next time it
      // drops to 0 and the script ends.
      _phase = --_levelsLeft > 0 ? Phase::Start : Phase::Done;
      return Emit(engine::TapCommand{_continuePath});
    case Phase::Done:
      break;
  }
  return {};
}

std::string BotSessionScript::ButtonTo(GameState state) const {
  for (const ChangeGameStateButton* button : _world.FindObjectsOfType<ChangeGameStateButton>()) {
    if (button->SwitchState() != state) continue;
    const std::string path = engine::UiSystem::PathOf(button->GetSceneObject());
    if (_ui.FindTapTarget(path).centre) return path;
  }
  return {};
}

std::string BotSessionScript::ResultNextButton() const {
  for (const engine::ScriptInterface::Button& button : _ui.VisibleButtons()) {
    if (button.field == kNextButtonField && button.path.find("Result") != std::string::npos) return button.path;
  }
  return {};
}

engine::ScriptFetch BotSessionScript::Emit(engine::ScriptCommand command) {
  _framesWaited = 0;
  return {engine::ScriptLine{++_line, std::move(command)}, std::nullopt};
}

engine::ScriptFetch BotSessionScript::WaitForButton(const char* what) {
  // Only misses in a row count, as Emit clears the counter: 3600 waits are handed out and the
  // 3601st miss is the error. Waits reuse the last command's number, so the error names the one
  // that could not be issued.
  if (++_framesWaited > kButtonWaitFrames) {
    return {std::nullopt, engine::ScriptError{_line + 1, std::string(what) + " never showed"}};
  }
  return {engine::ScriptLine{_line, engine::WaitFramesCommand{1}}, std::nullopt};
}
