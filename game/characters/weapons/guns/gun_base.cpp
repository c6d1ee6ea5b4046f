/*
 * Fires bursts of bullets separated by a cooldown. Update counts the cooldown down and calls
 * TryFire, Fire loads the burst's bullet count, and ScheduleNextShot chains delayed calls that
 * shoot once each until the count is used up, then restarts the cooldown. _reloadQueueHandle holds
 * the pending step of that chain, and scheduling cancels an earlier one, so two bursts do not
 * overlap. Each shot takes the next muzzle in turn and points a homing bullet at the player.
 */
#include "characters/weapons/guns/gun_base.h"

#include "characters/player_character.h"
#include "characters/weapons/bullets/auto_targeting_bullet.h"
#include "characters/weapons/bullets/bullet_base.h"
#include "core/delay_manager.h"
#include "core/utils/effects_utils.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "presentation/effects/effect_spawner.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(GunBase, WeaponBase)

namespace {

LevelBase* CurrentLevel() {
  LevelsManager* levels = LevelsManager::ExistingInstance();
  return levels ? levels->CurrentLevel() : nullptr;
}

}  // namespace

void GunBase::Reflect(engine::FieldVisitor& v) {
  WeaponBase::Reflect(v);
  v.Field("_bulletTemplate", _bulletTemplate);
  v.Field("_cooldownTime", _cooldownTime);
  v.Field("_reloadQueueTime", _reloadQueueTime);
  v.Field("_gunShotInfos", _gunShotInfos);
  v.Field("_bulletsInQueue", _bulletsInQueue);
  v.Field("_shotSound", _shotSound);
  v.Field("_shotEffect", _shotEffect);
}

void GunBase::Dispose() {
  // Its bearer is gone: the rest of the burst is dropped and no new one starts.
  CancelPendingShot();
  // The cleared flag makes TryFire refuse, whoever calls it.
  SetIsWeaponReady(false);
  SetEnabled(false);
}

void GunBase::Update() {
  // A running burst is neither counted down nor restarted: the cooldown starts
  // again from its end, and a short cooldown would otherwise cut bursts off.
  if (IsBurstPending()) return;
  // Counting down through 0 as well: a cooldown resting on exactly 0 would never be ready.
  if (_currentCooldown >= 0.0f) {
    // The frame that crosses zero only counts: with 0.01 left and a frame of 0.02 the cooldown
    // ends at -0.01, and the next Update goes on to fire.
    _currentCooldown -= engine::Engine::Current().GetTime().DeltaTime();
    return;
  }
  // Raised every frame while the cooldown is over and no burst is pending. It comes before
  // TryFire, so a listener that makes the weapon ready gets its shot in the same frame.
  CooldownEvent.Invoke();
  TryFire();
}

void GunBase::TryFire() {
  if (!IsWeaponReady() || !IsCooldownReady()) return;
  Fire();
}

void GunBase::Fire() {
  CancelPendingShot();
  _currentCooldown = _cooldownTime;
  _currentCountBulletsInQueue = _bulletsInQueue;
  ScheduleNextShot();
}

void GunBase::ScheduleNextShot() {
  CancelPendingShot();
  // The delay also precedes the first shot and follows the last: 3 bullets at 0.1 s leave at about
  // 0.1, 0.2 and 0.3 s, and the burst ends at about 0.4 s.
  _reloadQueueHandle = DelayManager::Instance().ExecuteInTime(
      _reloadQueueTime,
      [this] {
        if (_currentCountBulletsInQueue > 0) {
          // This step is already running, so its handle is cleared before ScheduleNextShot, which
          // would otherwise try to cancel it.
          _reloadQueueHandle = {};
          Shoot();
          --_currentCountBulletsInQueue;
          ScheduleNextShot();
          return;
        }
        _reloadQueueHandle = {};
        // A burst uses up the readiness; the next one needs it set again as well as the cooldown
        // run down.
        SetIsWeaponReady(false);
        EndFireEvent.Invoke();
        _currentCooldown = _cooldownTime;
      },
      this);
}

void GunBase::CancelPendingShot() {
  if (!_reloadQueueHandle) return;
  if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_reloadQueueHandle);
  _reloadQueueHandle = {};
}

void GunBase::Shoot() {
  if (_gunShotInfos.empty()) {
    engine::LogWarning("Gun '" + Name() + "' has no muzzle; it cannot shoot");
    return;
  }
  // The index is kept between shots, so it is checked against the list's present size before use.
  if (_currentGunIndex >= static_cast<int>(_gunShotInfos.size())) _currentGunIndex = 0;
  engine::SceneObject* spawnPoint = _gunShotInfos[static_cast<size_t>(_currentGunIndex)].BulletSpawnPoint.Get();
  if (!spawnPoint) {
    engine::LogWarning("Gun '" + Name() + "' has a muzzle without a spawn point");
  } else if (BulletBase* bullet = SpawnBullet(*spawnPoint)) {
    AimAtPlayer(*bullet);
  }
  if (!_shotSound.empty()) SoundManager::Instance().PlaySxf(_shotSound);
  if (_shotEffect) EffectsUtils::Spawn(_shotEffect.Get());
  // With two muzzles the shots go 0, 1, 0, 1. The empty list has returned above, so the modulo
  // never divides by zero.
  _currentGunIndex = (_currentGunIndex + 1) % static_cast<int>(_gunShotInfos.size());
}

BulletBase* GunBase::SpawnBullet(engine::SceneObject& spawnPoint) {
  if (!_bulletTemplate) {
    engine::LogWarning("Gun '" + Name() + "' has no bullet template");
    return nullptr;
  }
  engine::SceneObject& bullet = engine::Instantiate(*_bulletTemplate, &spawnPoint.GetTransform());
  // Zero offset and identity rotation (glm::quat takes w first) give the bullet the muzzle's place
  // and heading.
  bullet.GetTransform().SetLocalPosition(glm::vec3(0.0f));
  bullet.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Fired, it no longer follows the gun: it joins the level's spawned objects.
  const engine::Ref<engine::SceneObject> bulletRef(bullet);
  // Holds a Ref because the bullet may be destroyed before the end of the frame. The level is
  // looked up only then, and without one the bullet gets no parent.
  DelayManager::Instance().ExecuteInEndOnFrame([bulletRef] {
    engine::SceneObject* flying = bulletRef.Get();
    if (!flying) return;
    LevelBase* level = CurrentLevel();
    flying->GetTransform().SetParent(level ? level->IngameSpawnObjectsRoot() : nullptr, true);
  });
  return bullet.GetComponent<BulletBase>();
}

void GunBase::AimAtPlayer(BulletBase& bullet) const {
  auto* homing = dynamic_cast<AutoTargetingBullet*>(&bullet);
  // Other kinds of bullet fail the cast and fly on unaimed; a homing bullet that already has a
  // target keeps it.
  if (!homing || homing->Target()) return;
  LevelBase* level = CurrentLevel();
  PlayerCharacter* player = level ? level->Player() : nullptr;
  if (!player) return;
  engine::Transform* center = player->CenterPoint();
  // Prefers the player's centre point and falls back to the player object's own transform.
  homing->SetTarget(center ? center : &player->GetTransform());
}
