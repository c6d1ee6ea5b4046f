#pragma once
// The only way other parts touch a character's animation: game actions become
// the animator's named parameters. Keeps the animated model on the character's
// origin and switches the animator off when the character goes limp.
//  - Without an animator every call is a quiet no-op.
//  - "Speed" is the speed divided by the time scale, so runs keep their real
//    pace in slow motion; at a time scale of 0 the last value set stays.
//  - A hit that leaves the character alive fires "Hit". A death that leaves
//    the body whole and unforced (emptied health) plays "Death" to its end
//    before the animator lets go; animators without that parameter let go at once.
#include "core/i_full_inititable.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CharacterAnimationEventsHandler;
class HealthComponent;

class CharacterAnimationController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CharacterAnimationController)

 public:
  static constexpr int SpeedId = engine::Animator::StringToHash("Speed");
  static constexpr int RotationSpeedId = engine::Animator::StringToHash("RotationSpeed");
  static constexpr int AttackId = engine::Animator::StringToHash("Attack");
  static constexpr int TargetingId = engine::Animator::StringToHash("Targeting");
  static constexpr int ShotId = engine::Animator::StringToHash("Shot");
  static constexpr int GunIndexId = engine::Animator::StringToHash("GunIndex");
  static constexpr int ThrowId = engine::Animator::StringToHash("Throw");
  static constexpr int ThrowPrepareId = engine::Animator::StringToHash("ThrowPrepare");
  static constexpr int BreakPreparingThrowId = engine::Animator::StringToHash("BreakPreparingThrow");
  static constexpr int StartJumpId = engine::Animator::StringToHash("StartJump");
  static constexpr int JumpActivateId = engine::Animator::StringToHash("JumpActivate");
  static constexpr int JumpDeactivateId = engine::Animator::StringToHash("JumpDeactivate");
  static constexpr int DownSlipActivateId = engine::Animator::StringToHash("DownSlipActivate");
  static constexpr int DownSlipDeactivateId = engine::Animator::StringToHash("DownSlipDeactivate");
  static constexpr int AirPushId = engine::Animator::StringToHash("AirPush");
  static constexpr const char* HitParameter = "Hit";
  static constexpr const char* DeathParameter = "Death";
  static constexpr const char* DeathState = "Death";
  // The longest a death clip may hold the body before it goes limp anyway.
  static constexpr float kMaxDeathSeconds = 3.0f;

  void Reflect(engine::FieldVisitor& v) override;

  // Listens to the character's health for hit reactions.
  void Initialize() override;
  // Switches the animator off, so the body goes limp (after the death clip
  // for a death by emptied health).
  void Dispose() override;
  // The ragdoll kill: the animator off at once so the bones fall freely.
  void Kill();

  void SetSpeed(float speed);
  void SetRotationSpeed(float speed);
  virtual void SetAttack(bool isAttack);
  void SetTargeting(bool isTargeting);
  void SetShot(bool isShot);
  void SetGunIndex(int index);
  void PlayThrowing();
  void PlayPrepareThrowing();
  void PlayBreakPreparingThrow();
  void PlayJump();
  void SetJump(bool isJump);
  void SetDownSlip(bool isDownSlip);
  void PlayAirPush();

  engine::Animator* Animator() const { return _animator.Get(); }
  ::CharacterAnimationEventsHandler* CharacterAnimationEventsHandler() const;
  bool IsPlayingDeath() const { return _isPlayingDeath; }

 protected:
  void LateUpdate() override;
  void SetTrigger(int id);

  engine::Ref<engine::Animator> _animator;

 private:
  void SwitchAnimatorOff();
  void OnHealthChanged(float health);
  bool ShouldPlayDeath() const;
  void PlayDeath();
  void UpdateDeath();
  void Unsubscribe();

  engine::Ref<::CharacterAnimationEventsHandler> _characterAnimationEventsHandler;
  engine::Ref<HealthComponent> _subscribedHealth;
  float _lastHealth = 0.0f;
  bool _isPlayingDeath = false;
  float _deathElapsed = 0.0f;
};
