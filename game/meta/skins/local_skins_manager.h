#pragma once
// The game's skins manager: the one category "Default", served by the default
// skin store; a change of the worn skin shows at once on the player.
#include <string_view>

#include "meta/skins/skins_manager.h"

class ISkinReward;

class LocalSkinsManager : public SkinsManager {
  ENGINE_TYPE(LocalSkinsManager)

 public:
  void Initialize() override;
  void OnDestroy() override;

  void SelectSkin(std::string_view type, const SkinInfo* info) override;
  void RefreshAll() override;
  void UnlockRandom(std::string_view type) override;
  void DressWithUsedSkin(CharacterSkinController& character) override;

 private:
  void OnChangeUsedSkin(ISkinReward* newSkin);
  static CharacterSkinController* CurrentPlayerSkin();

  bool _isSubscribed = false;
};
