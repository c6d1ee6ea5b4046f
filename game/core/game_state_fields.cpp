#include "core/game_state_fields.h"

#include "core/game_state_manager.h"
#include "core/statistics_manager.h"

void AddGameStateFields(nlohmann::json& state) {
  const GameStateManager* states = GameStateManager::ExistingInstance();
  state["gameState"] = ToString(states ? states->GetGameState() : GameState::None);
  state["completedLevels"] = StatisticsManager::Instance().CompletedLevelsCount();
}
