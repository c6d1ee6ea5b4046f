#pragma once
// Puts skins' looks on the player character of the current level. The base
// does nothing; the game's LocalSkinsManager (on the object "SkinsManager")
// knows the categories.
#include <string_view>

#include "core/scene_singleton.h"

class CharacterSkinController;
class SkinInfo;

class SkinsManager : public SceneSingleton<SkinsManager> {
  ENGINE_TYPE(SkinsManager)

 public:
  void Initialize() override;

  // Shows `info` on the player (a skin tried on in the shop).
  virtual void SelectSkin(std::string_view type, const SkinInfo* info);
  // Shows the worn skin on the player.
  virtual void RefreshAll();
  virtual void UnlockRandom(std::string_view type);
  // Shows the worn skin on this character (a player being set up).
  virtual void DressWithUsedSkin(CharacterSkinController& character);
};
