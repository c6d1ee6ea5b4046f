#pragma once
// An enemy's gun. While enabled (its enemy targets the player) it counts its
// cooldown down, then asks for the shooting animation every frame; the
// animation's cue starts a burst of bullets, one muzzle after the other.
//  - The first bullet of a burst leaves _reloadQueueTime after the cue, the
//    others _reloadQueueTime apart; the cooldown restarts when the burst ends.
//  - Switching the gun off stops the countdown only: a running burst fires on.
//    Dispose (its enemy died) drops the rest of the burst and stops the gun.
//  - A homing bullet is given the level's player to home on.
#include <memory>
#include <string>
#include <vector>

#include "characters/weapons/guns/shot_info.h"
#include "characters/weapons/weapon_base.h"
#include "engine/assets/template.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

class EffectSpawner;
class BulletBase;

class GunBase : public WeaponBase {
  ENGINE_TYPE(GunBase)

 public:
  // Cooling down is over: the controller starts the shooting animation.
  engine::Event<> CooldownEvent;
  // The burst is over: the controller ends the shooting animation.
  engine::Event<> EndFireEvent;

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override {}
  void Dispose() override;
  // Starts a burst once the cue came and the cooldown has run out.
  void TryFire() override;

  float CurrentCooldown() const { return _currentCooldown; }
  bool IsBurstPending() const { return static_cast<bool>(_reloadQueueHandle); }
  int CurrentGunIndex() const { return _currentGunIndex; }

 protected:
  void Update() override;
  // A copy of _bulletTemplate at the muzzle; null when there is nothing to copy.
  virtual BulletBase* SpawnBullet(engine::SceneObject& spawnPoint);

 private:
  bool IsCooldownReady() const { return _currentCooldown < 0.0f; }
  void Fire();
  void ScheduleNextShot();
  void CancelPendingShot();
  void Shoot();
  void AimAtPlayer(BulletBase& bullet) const;

  std::shared_ptr<const engine::Template> _bulletTemplate;
  float _cooldownTime = 0.0f;
  float _reloadQueueTime = 0.0f;
  std::vector<ShotInfo> _gunShotInfos;
  int _bulletsInQueue = 1;
  std::string _shotSound;
  engine::Ref<EffectSpawner> _shotEffect;

  engine::RoutineHandle _reloadQueueHandle;
  int _currentGunIndex = 0;
  float _currentCooldown = 1.0f;
  int _currentCountBulletsInQueue = 0;
};
