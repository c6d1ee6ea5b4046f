#pragma once
// A bomb the player arms by stepping into its volume: it flashes, ticks for
// _delayExplosion seconds, then damages every damageable object still inside
// the volume, pushing each straight away from the bomb, and removes itself.
//  - Stepping on an armed bomb again changes nothing.
//  - A short fuse (up to _minDelayToPlayTimerSound) plays no ticking.
//  - The level's teardown cancels a pending detonation; the bomb stops
//    listening for it when it is destroyed itself.
#include <string>
#include <vector>

#include "characters/health/damage_info.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "world/traps/level_disposal_listener.h"
#include "world/triggers/trigger_base.h"

class EffectSpawner;

class BombTrigger : public TriggerBase {
  ENGINE_TYPE(BombTrigger)

 public:
  static constexpr float kDefaultMinDelayToPlayTimerSound = 0.2f;  // seconds

  void Reflect(engine::FieldVisitor& v) override;

  void PlayerTrigger() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  bool IsArmed() const { return static_cast<bool>(_destroyHandle); }
  size_t TrackedCount() const { return _currentIDamagedObjects.size(); }

  std::string _timerSound;
  std::string _explosionSound;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Tracked {
    engine::Ref<engine::SceneObject> object;  // the collider's object; its transform is the key
    engine::Ref<engine::Component> damaged;   // the IDamagedObject on it
  };

  void Detonate();
  void CancelPending();
  void SwitchZones(bool isArmed);

  float _delayExplosion = 0.0f;
  DamageInfo _damageInfo;
  engine::Ref<EffectSpawner> _explodeEffect;
  engine::Ref<EffectSpawner> _flashEffect;
  engine::Ref<engine::SceneObject> _activateZone;
  engine::Ref<engine::SceneObject> _deactivateZone;
  engine::Ref<engine::Animator> _animator;
  float _minDelayToPlayTimerSound = kDefaultMinDelayToPlayTimerSound;

  engine::RoutineHandle _destroyHandle;
  std::vector<Tracked> _currentIDamagedObjects;
  LevelDisposalListener _levelDisposal;
};
