/*
 * Asks the levels service afresh on each call and falls back to the base container, so no
 * transform of a disposed level is cached here.
 */
#include "core/local_game_container.h"

#include "core/seams/levels_service.h"
#include "core/seams/seam.h"

ENGINE_DEFINE_TYPE(LocalGameContainer, GameContainer)

void LocalGameContainer::Initialize() {
  GameContainer::Initialize();
  // The cast gives null, without an error, for an unset or differently typed base pointer.
  _localTextsSettings = std::dynamic_pointer_cast<LocalTextsSettings>(_textsSettingsBase);
}

engine::Transform* LocalGameContainer::DefaultSpawnObjectsRoot() {
  ILevelsService* levels = Seam<ILevelsService>();
  engine::Transform* root = levels ? levels->IngameSpawnObjectsRoot() : nullptr;
  return root ? root : GameContainer::DefaultSpawnObjectsRoot();
}

engine::Transform* LocalGameContainer::PlayableGameCenterPoint() {
  ILevelsService* levels = Seam<ILevelsService>();
  engine::Transform* center = levels ? levels->CurrentGameCenter() : nullptr;
  return center ? center : GameContainer::PlayableGameCenterPoint();
}
