/*
 * Builds the stage bots in the order LevelBotPlayer asks them, so the earlier one plays a frame
 * that two would claim.
 */
#include "bot/stage_bot.h"

#include "bot/bot_flight_slicer.h"
#include "bot/bot_slicing.h"
#include "bot/bot_vantrel.h"

std::vector<std::unique_ptr<StageBot>> MakeStageBots(engine::Engine& engine, engine::Input& input) {
  std::vector<std::unique_ptr<StageBot>> bots;
  bots.push_back(std::make_unique<BotVantrel>(engine, input));
  bots.push_back(std::make_unique<BotFlightSlicer>(engine, input));
  bots.push_back(std::make_unique<BotSlicing>(input));
  return bots;
}
