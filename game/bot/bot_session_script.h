#pragma once
// `cutline --bot N` as a script written while it runs: from the menu it taps the
// button that starts the game, lets the level bot win, prints a state line once
// the result's way back to the menu shows (a button to the menu state, else the
// result screen's next button, after which the screen returns on its own), and
// taps it; N times. Each command is
// chosen when the runner asks for it, so the buttons are looked up as they are
// on screen then; while one is not there yet it waits a frame.
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "engine/host/script_interface.h"
#include "engine/host/script_source.h"
#include "engine/scene/world.h"

class BotSessionScript final : public engine::ScriptSource {
 public:
  static constexpr double kLevelTimeout = 240.0;   // seconds, real time, for one `bot win`
  static constexpr int64_t kButtonWaitFrames = 60 * 60;
  static constexpr const char* kNextButtonField = "_nextButton";

  BotSessionScript(int64_t levels, engine::World& world, engine::ScriptInterface& ui);

  engine::ScriptFetch Next() override;

 private:
  enum class Phase { Start, Play, Result, Continue, Done };

  // The path of a tappable ChangeGameStateButton leading to `state`; empty when none shows.
  std::string ButtonTo(GameState state) const;
  // The shown result screen's next button; empty when none shows.
  std::string ResultNextButton() const;
  engine::ScriptFetch Emit(engine::ScriptCommand command);
  engine::ScriptFetch WaitForButton(const char* what);

  engine::World& _world;
  engine::ScriptInterface& _ui;
  int64_t _levelsLeft;
  Phase _phase = Phase::Start;
  std::string _continuePath;
  int64_t _framesWaited = 0;
  int _line = 0;
};
