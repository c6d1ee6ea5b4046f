/*
 * Carries looks from the default skin store to the player of the current level. CurrentPlayerSkin
 * finds the player anew on each call, so no pointer is kept across a level change, and a request
 * made while there is no player does nothing. Previews and changes of the worn skin both end in
 * SetSkin on that player's controller.
 */
#include "meta/skins/local_skins_manager.h"

#include "characters/player_character.h"
#include "characters/skins/character_skin_controller.h"
#include "core/seams/levels_service.h"
#include "core/seams/seam.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "meta/skins/default_skin_resource_handler.h"
#include "meta/skins/skin_type.h"

ENGINE_DEFINE_TYPE(LocalSkinsManager, SkinsManager)

void LocalSkinsManager::Initialize() {
  // The base calls the virtual RefreshAll, so the worn skin is put on before changes are listened
  // to.
  SkinsManager::Initialize();
  DefaultSkinResourceHandler::Instance().OnChangeUsedSkin.Add(this, &LocalSkinsManager::OnChangeUsedSkin);
  _isSubscribed = true;
}

void LocalSkinsManager::OnDestroy() {
  if (!_isSubscribed) return;
  // A store that no longer exists at teardown gives null and needs no unsubscribing.
  if (auto* store = DefaultSkinResourceHandler::ExistingInstance()) {
    store->OnChangeUsedSkin.Remove(this, &LocalSkinsManager::OnChangeUsedSkin);
  }
}

CharacterSkinController* LocalSkinsManager::CurrentPlayerSkin() {
  // The cast gives null for a missing service or one of another class; the LevelsManager instance
  // is then tried instead.
  auto* levels = dynamic_cast<LevelsManager*>(Seam<ILevelsService>());
  if (!levels) levels = LevelsManager::ExistingInstance();
  const LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  const PlayerCharacter* player = level ? level->Player() : nullptr;
  return player ? player->SkinController() : nullptr;
}

void LocalSkinsManager::SelectSkin(std::string_view type, const SkinInfo* info) {
  if (type != SkinTypes::Default) return;
  if (auto* skin = CurrentPlayerSkin()) skin->SetSkin(info);
}

void LocalSkinsManager::RefreshAll() {
  if (auto* skin = CurrentPlayerSkin()) DressWithUsedSkin(*skin);
}

void LocalSkinsManager::UnlockRandom(std::string_view type) {
  if (type == SkinTypes::Default) DefaultSkinResourceHandler::Instance().UnlockRandom();
}

void LocalSkinsManager::DressWithUsedSkin(CharacterSkinController& character) {
  // When no available skin is worn, the character keeps its present look.
  if (ISkinReward* worn = DefaultSkinResourceHandler::Instance().UsedSkinReward()) character.SetSkin(worn->SkinInfo());
}

void LocalSkinsManager::OnChangeUsedSkin(ISkinReward* newSkin) {
  // The store sends null when the new id matches no available skin reporting itself as used.
  if (!newSkin) return;
  if (auto* skin = CurrentPlayerSkin()) skin->SetSkin(newSkin->SkinInfo());
}
