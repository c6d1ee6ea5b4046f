#pragma once
// engine::LevelBot: what the script runner asks of the game's level bot for
// `bot win [T]` and `bot die [T]`. The engine knows no level; app/ hands the
// game's bot in. The bot plays one frame at a time, only through the pointer
// input a person uses, so the frame loop never waits on it.
#include <string>

#include "engine/host/script_command.h"

namespace engine {

class LevelBot {
 public:
  enum class Status { Playing, Reached, Failed };

  virtual ~LevelBot() = default;
  // Takes over the current level; false, with `why`, when there is none to play.
  virtual bool Begin(BotGoal goal, std::string& why) = 0;
  // Before each frame: queues that frame's pointer input. Failed sets `why`.
  virtual Status Step(std::string& why) = 0;
  // Lets go: lifts the pointer if it is down. Called once after Begin succeeded.
  virtual void End() = 0;
};

}  // namespace engine
