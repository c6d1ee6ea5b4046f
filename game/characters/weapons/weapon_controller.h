#pragma once
// A character's weapons. It starts and stops them together, switches them
// with the character's Attack activity, and for an enemy turns targeting the
// player into the aiming pose, the weapons' availability and the shot cues.
//  - Guns join through the targeting switch: a gun's cooldown and end of fire
//    reach OnGunCooldown and OnGunEndFire.
//  - A dead character's weapons are moved under this object on Dispose, so
//    they no longer follow the ragdoll's hand.
#include <vector>

#include "core/i_full_inititable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CharacterBase;
class AutoDamageController;
class CharacterAnimationEventsHandler;
class WeaponBase;

class WeaponController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(WeaponController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;
  void SwitchWeaponAvailability(bool isAvailable);

  CharacterBase* Character() const { return _character.Get(); }
  // The authored weapons that still exist, in list order.
  std::vector<WeaponBase*> Weapons() const;

  // A gun is ready again: start the shooting animation and prepare every weapon.
  void OnGunCooldown();
  // A gun's burst is over: end the shooting animation.
  void OnGunEndFire();

 private:
  void OnSwitchTargeting(bool isTargeting);
  void OnShotAvailable();
  void SetShot(bool isShot);
  // Hears (or stops hearing) every gun's cooldown and end of fire.
  void SubscribeGuns(bool isSubscribed);

  engine::Ref<CharacterBase> _character;
  std::vector<engine::Ref<WeaponBase>> _weapons;
  engine::Ref<AutoDamageController> _subscribedAutoDamage;
  engine::Ref<CharacterAnimationEventsHandler> _subscribedEventsHandler;
};
