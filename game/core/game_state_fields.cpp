/*
 * Fills a JSON object with a snapshot of the running game. AddGameStateFields writes the state and
 * progress itself, then has AddScreens and AddLevelFields add theirs; both of these ask a seam for
 * the manager first and fall back on the existing singleton. Level fields get neutral values when
 * there is no level, while coins and skin are left out when they have no source.
 */
#include "core/game_state_fields.h"

#include "characters/player_character.h"
#include "core/game_state_manager.h"
#include "core/seams/levels_service.h"
#include "core/seams/screens_service.h"
#include "core/seams/seam.h"
#include "core/statistics_manager.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "meta/currencies/main_money_handler.h"
#include "meta/rewards/default_skin_store_seam.h"
#include "ui/buttons/button_listener.h"
#include "ui/buttons/haptic_button.h"
#include "ui/buttons/sound_button.h"
#include "ui/components/dynamic_component_base.h"
#include "ui/popup_base.h"
#include "ui/screen_base.h"
#include "ui/screens_manager.h"

namespace {

const LevelBase* CurrentLevel() {
  // The seam may be empty or hold another implementation; the cast gives null in both cases and
  // the singleton is tried next.
  const auto* levels = dynamic_cast<LevelsManager*>(Seam<ILevelsService>());
  if (!levels) levels = LevelsManager::ExistingInstance();
  return levels ? levels->CurrentLevel() : nullptr;
}

void AddLevelFields(nlohmann::json& state) {
  // Without a level the fields read "", 0, false and false, and player is null, so a reader finds
  // the same keys in every state.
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

// Shown screens in creation order with the current one last, then the popups in
// the order they were shown.
void AddScreens(nlohmann::json& state) {
  nlohmann::json screens = nlohmann::json::array();
  const auto* manager = dynamic_cast<const ScreensManager*>(Seam<IScreensService>());
  if (!manager) manager = ScreensManager::ExistingInstance();
  if (manager) {
    const ScreenBase* current = manager->CurrentScreen();
    for (const ScreenBase* screen : manager->ExistedScreens()) {
      // The current screen is held back to go last, and popups are left to their own loop. With
      // active screens A, B and C, B current, and popup P shown, the array is A, C, B, P.
      if (screen && screen != current && screen->IsActive() && !dynamic_cast<const PopupBase*>(screen)) {
        screens.push_back(screen->Type().name);
      }
    }
    if (current && current->IsActive()) screens.push_back(current->Type().name);
    // Being in this list is enough for a popup; unlike screens, it is not tested for being active.
    for (const PopupBase* popup : manager->ShowedPopups()) {
      if (popup) screens.push_back(popup->Type().name);
    }
  }
  state["screens"] = std::move(screens);
}

}  // namespace

void AddGameStateFields(nlohmann::json& state) {
  const GameStateManager* states = GameStateManager::ExistingInstance();
  // "None" stands both for a missing state manager and for one that has not left its first state.
  state["gameState"] = ToString(states ? states->GetGameState() : GameState::None);
  StatisticsManager& statistics = StatisticsManager::Instance();
  state["completedLevels"] = statistics.CompletedLevelsCount();
  state["levelIndex"] = statistics.CurrentLocationLevelIndex();
  AddScreens(state);
  AddLevelFields(state);
  using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;
  if (const MainMoneyHandler* coins = MainMoneyHandler::ExistingInstance()) state["coins"] = coins->Balance();
  if (const auto* skins = engine::Engine::Current().GetService<IDefaultSkinStore>()) state["skin"] = skins->UsedSkin();
}

// The pointers refer to the classes' static type records, so the caller owns only the vector.
std::vector<const engine::TypeInfo*> ButtonDecorationKinds() {
  return {&ButtonListener::StaticType(), &SoundButton::StaticType(), &HapticButton::StaticType(),
          &DynamicComponentBase::StaticType()};
}
