#pragma once
// The level bot playing levels of a headless game from the saved progress on,
// as `cutline --bot N` does: the benchmark steps each frame itself, so it can
// time the frame and look at the game around it.
#include <sstream>
#include <string>

#include "bot/bot_session_script.h"
#include "bot/level_bot_player.h"
#include "engine/host/script_runner.h"
#include "headless_game.h"

class BotRun {
 public:
  BotRun(HeadlessGame& game, int levels);

  // True while the bot still plays: the caller then steps one frame.
  bool WantsFrame() { return _runner.Advance() == engine::ScriptRunner::Progress::StepFrame; }
  // After the run: whether every level was won, and what went wrong if not.
  bool WonAll() const { return _runner.ExitStatus() == 0; }
  std::string Errors() const { return _errors.str(); }

 private:
  LevelBotPlayer _bot;
  BotSessionScript _session;
  std::ostringstream _out;
  std::ostringstream _errors;
  engine::ScriptRunner _runner;
};
