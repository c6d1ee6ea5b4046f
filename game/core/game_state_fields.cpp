#include "core/game_state_fields.h"

#include "core/game_state_manager.h"
#include "core/statistics_manager.h"
#include "meta/currencies/main_money_handler.h"

void AddGameStateFields(nlohmann::json& state) {
  const GameStateManager* states = GameStateManager::ExistingInstance();
  state["gameState"] = ToString(states ? states->GetGameState() : GameState::None);
  state["completedLevels"] = StatisticsManager::Instance().CompletedLevelsCount();
  using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;
  if (const MainMoneyHandler* coins = MainMoneyHandler::ExistingInstance()) state["coins"] = coins->Balance();
}
