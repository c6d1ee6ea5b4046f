/*
 * Supplies a skins manager whose hooks do nothing, and whose Initialize calls RefreshAll virtually
 * so that a derived manager can dress the player at once.
 */
#include "meta/skins/skins_manager.h"

ENGINE_DEFINE_TYPE(SkinsManager, engine::Component)

void SkinsManager::Initialize() {
  SceneSingleton<SkinsManager>::Initialize();
  RefreshAll();
}

void SkinsManager::SelectSkin(std::string_view, const SkinInfo*) {}
void SkinsManager::RefreshAll() {}
void SkinsManager::UnlockRandom(std::string_view) {}
void SkinsManager::DressWithUsedSkin(CharacterSkinController&) {}
