#include "core/game_state_fields.h"

#include "characters/player_character.h"
#include "core/game_state_manager.h"
#include "core/seams/levels_service.h"
#include "core/seams/seam.h"
#include "core/statistics_manager.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "meta/currencies/main_money_handler.h"

namespace {

const LevelBase* CurrentLevel() {
  const auto* levels = dynamic_cast<LevelsManager*>(Seam<ILevelsService>());
  if (!levels) levels = LevelsManager::ExistingInstance();
  return levels ? levels->CurrentLevel() : nullptr;
}

void AddLevelFields(nlohmann::json& state) {
  const LevelBase* level = CurrentLevel();
  state["level"] = level ? level->LevelName() : std::string();
  state["kills"] = level ? level->KillsCount() : 0;
  state["checkpoint"] = level && level->HasCheckpoint();
  state["revived"] = level && level->IsRevived();
  const PlayerCharacter* player = level ? level->Player() : nullptr;
  if (!player) {
    state["player"] = nullptr;
    return;
  }
  const glm::vec3 position = player->GetTransform().Position();
  state["player"] = {{"x", position.x}, {"y", position.y}, {"z", position.z}, {"alive", player->IsAlive()}};
}

}  // namespace

void AddGameStateFields(nlohmann::json& state) {
  const GameStateManager* states = GameStateManager::ExistingInstance();
  state["gameState"] = ToString(states ? states->GetGameState() : GameState::None);
  StatisticsManager& statistics = StatisticsManager::Instance();
  state["completedLevels"] = statistics.CompletedLevelsCount();
  state["levelIndex"] = statistics.CurrentLocationLevelIndex();
  AddLevelFields(state);
  using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;
  if (const MainMoneyHandler* coins = MainMoneyHandler::ExistingInstance()) state["coins"] = coins->Balance();
}
