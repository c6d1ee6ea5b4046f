#include "bot/stage_bot.h"

std::vector<std::unique_ptr<StageBot>> MakeStageBots(engine::Engine& /*engine*/, engine::Input& /*input*/) {
  std::vector<std::unique_ptr<StageBot>> bots;
  return bots;
}
