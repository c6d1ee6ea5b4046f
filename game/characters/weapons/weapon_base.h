#pragma once
// One weapon of a character's weapon controller: a gun that fires on animation
// cues, or a blade that works by contact. The controller starts and stops it
// and switches its availability with the character's Attack activity.
#include "characters/weapons/weapon_type.h"
#include "core/i_full_inititable.h"
#include "engine/scene/component.h"

class WeaponBase : public engine::Component, public IFullInititable {
  ENGINE_TYPE(WeaponBase)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  float DelayToFire() const { return _delayToFire; }
  ::WeaponType WeaponType() const { return _type; }
  bool IsWeaponReady() const { return _isWeaponReady; }
  void SetIsWeaponReady(bool isReady) { _isWeaponReady = isReady; }

  // The gun is ready to shoot again: prepare the shot.
  virtual void PrepareFire() {}
  // The shooting animation gave its cue.
  virtual void TryFire() {}
  virtual void SwitchAvailability(bool /*isAvailable*/) {}

 private:
  float _delayToFire = 0.0f;
  ::WeaponType _type = ::WeaponType::None;
  bool _isWeaponReady = false;
};
