/*
 * Extends the base character with groups of scene objects switched on and off by type, and with
 * calls into optional player-side controllers. Initialize turns the reflected list into the
 * _currentPlayerObjects map, and the switching methods all look their group up there, so a switch
 * made before Initialize finds nothing and only logs. The controller references may be empty and
 * are tested before use. Death and trigger contact run the base behaviour first and then add the
 * player's part.
 */
#include "characters/player_character.h"

#include <string>

#include "characters/animation/player_animation_controller.h"
#include "characters/character_effects_controller.h"
#include "characters/skins/character_skin_controller.h"
#include "characters/stages/character_flight_slicer_controller.h"
#include "characters/stages/character_slicing_character_controller.h"
#include "characters/stages/character_slicing_in_air_controller.h"
#include "core/utils/layer_names.h"
#include "core/utils/layer_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "world/triggers/trigger_base.h"

ENGINE_DEFINE_TYPE(PlayerCharacter, CharacterBase)

void PlayerCharacter::Reflect(engine::FieldVisitor& v) {
  CharacterBase::Reflect(v);
  v.Field("_characterSlicingInAirController", _characterSlicingInAirController);
  v.Field("_characterFlightSlicerController", _characterFlightSlicerController);
  v.Field("_characterSlicingCharacterController", _characterSlicingCharacterController);
  v.Field("_characterEffectsController", _characterEffectsController);
  v.Field("_playerObjectInfos", _playerObjectInfos);
  v.Field("_characterSkinController", _characterSkinController);
}

void PlayerCharacter::Initialize() {
  CharacterBase::Initialize();
  // Must come before the two switches below, which read the map. They start the player with the
  // circle shown and the attack model hidden.
  FillPlayerObjects();
  SwitchPlayerObjectActivity(true, PlayerObjectActivityType::WeaponCircle);
  SwitchPlayerObjectActivity(false, PlayerObjectActivityType::WeaponModelAttack);
  if (auto* inAir = CharacterSlicingInAirController()) inAir->Initialize();
  if (auto* skin = SkinController()) skin->Initialize();
}

void PlayerCharacter::Dispose() {
  CharacterBase::Dispose();
  if (auto* inAir = CharacterSlicingInAirController()) inAir->Dispose();
  if (auto* flightSlicer = CharacterFlightSlicerController()) flightSlicer->Dispose();
  if (auto* skin = SkinController()) skin->Dispose();
}

void PlayerCharacter::FillPlayerObjects() {
  // emplace never replaces an entry, so without this a second Initialize would keep the old groups
  // and report each one as authored twice.
  _currentPlayerObjects.clear();
  for (const PlayerObjectInfo& info : _playerObjectInfos) {
    if (!_currentPlayerObjects.emplace(info.Type, info.Objects).second) {
      engine::LogWarning(GetSceneObject().Name() + ": player object group " +
                         std::to_string(static_cast<int>(info.Type)) + " is authored twice; the first one is used");
    }
  }
}

void PlayerCharacter::SwitchPlayerObjectActivity(bool isActive, PlayerObjectActivityType type) {
  auto group = _currentPlayerObjects.find(type);
  if (group == _currentPlayerObjects.end()) {
    engine::LogWarning(GetSceneObject().Name() + " has no player object group " +
                       std::to_string(static_cast<int>(type)));
    return;
  }
  for (const auto& object : group->second) {
    // An empty reference is passed over, and the rest of the group still switches.
    if (engine::SceneObject* live = object.Get()) live->SetActive(isActive);
  }
}

void PlayerCharacter::SwitchPlayerObjectActivity(const std::vector<PlayerObjectSwitchInfo>& infos, bool isInverse) {
  // The comparison works as an exclusive or: an entry with IsActive true switches its group on
  // normally and off when inverted. Inverting sets the opposite of the entry; it does not bring
  // back the state the group had before.
  for (const PlayerObjectSwitchInfo& info : infos) SwitchPlayerObjectActivity(info.IsActive != isInverse, info.Type);
}

void PlayerCharacter::SwitchKatanaVisualActivity(bool isActive) {
  SwitchPlayerObjectActivity(isActive, PlayerObjectActivityType::WeaponModelLeft);
  SwitchPlayerObjectActivity(isActive, PlayerObjectActivityType::WeaponModelRight);
}

void PlayerCharacter::SwitchIdleEffectActivity(bool isActive) {
  SwitchPlayerObjectActivity(isActive, PlayerObjectActivityType::IdleEffect);
}

void PlayerCharacter::SwitchPlayerWeaponAttackType(PlayerAttackType attackType) {
  // At most one of the two comparisons can be true, so the circle and the attack model are never
  // both switched on here. An attack type other than these two would switch both off.
  SwitchPlayerObjectActivity(attackType == PlayerAttackType::Circle, PlayerObjectActivityType::WeaponCircle);
  SwitchPlayerObjectActivity(attackType == PlayerAttackType::Model, PlayerObjectActivityType::WeaponModelAttack);
}

void PlayerCharacter::PlayLanding() {
  // Without an effects controller the landing simply has no effect; nothing is logged.
  if (auto* effects = CharacterEffectsController()) effects->PlayLanding();
}

void PlayerCharacter::PlayJumpLanding() {
  if (auto* effects = CharacterEffectsController()) effects->PlayJumpLanding();
}

::PlayerAnimationController* PlayerCharacter::PlayerAnimationController() {
  // The cast result is kept after the first success. A controller of another kind leaves the
  // reference empty, so the next call tries the cast again; callers must expect null.
  if (!_playerAnimationController) {
    _playerAnimationController = dynamic_cast<::PlayerAnimationController*>(CharacterAnimationController());
  }
  return _playerAnimationController.Get();
}

::CharacterFlightSlicerController* PlayerCharacter::CharacterFlightSlicerController() const {
  return _characterFlightSlicerController.Get();
}
::CharacterSlicingInAirController* PlayerCharacter::CharacterSlicingInAirController() const {
  return _characterSlicingInAirController.Get();
}
::CharacterSlicingCharacterController* PlayerCharacter::CharacterSlicingCharacterController() const {
  return _characterSlicingCharacterController.Get();
}
::CharacterEffectsController* PlayerCharacter::CharacterEffectsController() const {
  return _characterEffectsController.Get();
}
CharacterSkinController* PlayerCharacter::SkinController() const { return _characterSkinController.Get(); }

void PlayerCharacter::KillCurrentCharacter() {
  CharacterBase::KillCurrentCharacter();
  // The slicer is killed only while the controller reports having one, so a death outside that
  // stage skips this step.
  if (auto* flightSlicer = CharacterFlightSlicerController(); flightSlicer && flightSlicer->HasSlicer()) {
    flightSlicer->KillSlicer();
  }
  // Only the idle effect and the attack model are switched off here; the circle and the left and
  // right weapon models are not touched by this method.
  SwitchPlayerObjectActivity(false, PlayerObjectActivityType::IdleEffect);
  SwitchPlayerObjectActivity(false, PlayerObjectActivityType::WeaponModelAttack);
  LayerUtills::SetLayerRecursively(GetSceneObject(), LayerUtills::GetLayer(LayerNames::EnemyCharacter));
}

void PlayerCharacter::CollideWithTrigger(TriggerBase& trigger) {
  CharacterBase::CollideWithTrigger(trigger);
  trigger.PlayerTrigger();
}
