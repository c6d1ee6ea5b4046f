#include "core/game_manager.h"

#include "core/game_state_manager.h"
#include "core/menu_state_entity.h"
#include "core/seams/seam.h"
#include "core/seams/skin_store_service.h"
#include "core/shop_state_entity.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(GameManager, engine::Component)

void GameManager::Reflect(engine::FieldVisitor& v) {
  SceneSingleton<GameManager>::Reflect(v);
  v.Field("_gameSettings", _gameSettings);
  v.Field("_physicsSettings", _physicsSettings);
}

std::shared_ptr<const GameSettings> GameManager::SceneSettings() {
  const GameManager* game = ExistingInstance();
  if (game == nullptr && engine::Engine::Current().GetWorld().Find(StaticType().name, true)) game = &Instance();
  if (game != nullptr && game->GetGameSettings()) return game->GetGameSettings();
  return std::make_shared<const GameSettings>();
}

void GameManager::Start() {
  SceneSingleton<GameManager>::Start();
  // Before the time manager is made: it keeps the fixed step it first sees.
  if (_physicsSettings) _physicsSettings->Apply();
  if (auto* skins = Seam<ISkinStoreService>()) skins->DummyCall();
  // The shop entity's Initialize makes the state manager, so the shop entity is
  // the first to hear of state changes and the menu entity the second.
  ShopStateEntity::Instance().DummyCall();
  MenuStateEntity::Instance().DummyCall();
  GameStateManager::Instance().DummyCall();
  GameStateManager::Instance().SetGameState(GameState::Menu);
}
