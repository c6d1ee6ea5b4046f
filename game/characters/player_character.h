#pragma once
// The player's character: a character with switchable object groups (weapon
// models, the weapon circle, the idle effect), a skin, landing effects and the
// player-side controllers of the special stages. Triggers hear of it twice:
// once as a character, once as the player.
#include <map>
#include <vector>

#include "characters/character_base.h"
#include "characters/player_object_info.h"
#include "characters/player_object_switch_info.h"

class CharacterEffectsController;
class CharacterFlightSlicerController;
class CharacterSkinController;
class CharacterSlicingCharacterController;
class CharacterSlicingInAirController;
class PlayerAnimationController;

class PlayerCharacter : public CharacterBase {
  ENGINE_TYPE(PlayerCharacter)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;

  // A group that was never authored is logged and skipped.
  void SwitchPlayerObjectActivity(bool isActive, PlayerObjectActivityType type);
  // Each entry's group is set active when IsActive differs from isInverse.
  void SwitchPlayerObjectActivity(const std::vector<PlayerObjectSwitchInfo>& infos, bool isInverse);
  void SwitchKatanaVisualActivity(bool isActive);
  void SwitchIdleEffectActivity(bool isActive);
  void SwitchPlayerWeaponAttackType(PlayerAttackType attackType);
  void PlayLanding();
  void PlayJumpLanding();

  // The animation controller as the player kind; null when it is another kind.
  ::PlayerAnimationController* PlayerAnimationController();
  ::CharacterFlightSlicerController* CharacterFlightSlicerController() const;
  ::CharacterSlicingInAirController* CharacterSlicingInAirController() const;
  ::CharacterSlicingCharacterController* CharacterSlicingCharacterController() const;
  ::CharacterEffectsController* CharacterEffectsController() const;
  CharacterSkinController* SkinController() const;

  // Whether a group of this type was authored.
  bool HasPlayerObjectGroup(PlayerObjectActivityType type) const { return _currentPlayerObjects.contains(type); }

 protected:
  void KillCurrentCharacter() override;
  void CollideWithTrigger(TriggerBase& trigger) override;

 private:
  void FillPlayerObjects();

  engine::Ref<::CharacterSlicingInAirController> _characterSlicingInAirController;
  engine::Ref<::CharacterFlightSlicerController> _characterFlightSlicerController;
  engine::Ref<::CharacterSlicingCharacterController> _characterSlicingCharacterController;
  engine::Ref<::CharacterEffectsController> _characterEffectsController;
  std::vector<PlayerObjectInfo> _playerObjectInfos;
  engine::Ref<CharacterSkinController> _characterSkinController;
  engine::Ref<::PlayerAnimationController> _playerAnimationController;
  std::map<PlayerObjectActivityType, std::vector<engine::Ref<engine::SceneObject>>> _currentPlayerObjects;
};
