/*
 * Turns game calls into parameters on one animator and decides how an animated body ends: the
 * animator either goes off at once and hands the bones to a ragdoll, or plays a death clip first.
 * Initialize subscribes to the health on the same object, and that subscription feeds both the
 * flinch and the choice made in Dispose. After PlayDeath, LateUpdate polls UpdateDeath until the
 * clip or a time limit runs out, and SwitchAnimatorOff then finishes the job.
 */
#include "characters/animation/character_animation_controller.h"

#include <cmath>

#include "characters/animation/character_animation_events_handler.h"
#include "characters/health/health_component.h"
#include "engine/assets/field_visitor.h"
#include "engine/physics/ragdoll.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(CharacterAnimationController, engine::Component)

void CharacterAnimationController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_animator", _animator);
  v.Field("_characterAnimationEventsHandler", _characterAnimationEventsHandler);
}

void CharacterAnimationController::LateUpdate() {
  // Runs during the death clip too, so a clip that moves the model's root can't carry it away from
  // its parent.
  if (engine::Animator* animator = _animator.Get()) animator->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  if (_isPlayingDeath) UpdateDeath();
}

void CharacterAnimationController::Initialize() {
  // Lets Initialize run again without leaving a handler behind on a health subscribed earlier.
  Unsubscribe();
  auto* health = GetSceneObject().GetComponent<HealthComponent>();
  if (health == nullptr) return;
  // The first event is compared with this value. Against the default of 0, no positive health
  // would ever count as a drop.
  _lastHealth = health->CurrentHealth();
  health->OnHealthChanged.Add(this, &CharacterAnimationController::OnHealthChanged);
  _subscribedHealth = health;
}

void CharacterAnimationController::Unsubscribe() {
  if (HealthComponent* health = _subscribedHealth.Get()) {
    health->OnHealthChanged.Remove(this, &CharacterAnimationController::OnHealthChanged);
  }
  _subscribedHealth.Reset();
}

void CharacterAnimationController::Dispose() {
  // Has to be asked before Unsubscribe, which clears the reference ShouldPlayDeath reads. The
  // other way round, no death would ever get its clip.
  const bool playDeath = ShouldPlayDeath();
  Unsubscribe();
  if (playDeath) {
    PlayDeath();
  } else {
    SwitchAnimatorOff();
  }
}

// Leaves the animator disabled, so a Dispose that follows finds it off in ShouldPlayDeath and
// starts no death clip.
void CharacterAnimationController::Kill() { SwitchAnimatorOff(); }

void CharacterAnimationController::OnHealthChanged(float health) {
  const bool hurt = health < _lastHealth;
  // Stored before the early return, so healing raises the baseline: 100 to 70 flinches, 70 to 90
  // only updates the value, and 90 to 80 flinches again.
  _lastHealth = health;
  if (!hurt || !(health > 0.0f)) return;
  engine::Animator* animator = _animator.Get();
  if (animator != nullptr && animator->Enabled() && animator->HasParameter(HitParameter)) {
    animator->SetTrigger(HitParameter);
  }
}

// Ragdoll, splat and cut kills have their own look; a death by emptied health
// (still None while the kill sequence runs) leaves a whole, animated body.
bool CharacterAnimationController::ShouldPlayDeath() const {
  const HealthComponent* health = _subscribedHealth.Get();
  // A character disposed while still alive gets no death clip and goes limp directly.
  if (health == nullptr || health->IsAlive()) return false;
  const CharacterKillType type = health->KilledType();
  if (type != CharacterKillType::None && type != CharacterKillType::HealthEnd) return false;
  engine::Animator* animator = _animator.Get();
  return animator != nullptr && animator->Enabled() && animator->HasParameter(DeathParameter);
}

// Uses the animator unchecked, relying on Dispose to call this only after ShouldPlayDeath has
// found one. The loop starts at 1 because layer 0 carries the fall.
void CharacterAnimationController::PlayDeath() {
  engine::Animator* animator = _animator.Get();
  // The fall is the whole body's: strikes, aims and flinches stop.
  for (int layer = 1; layer < animator->LayerCount(); ++layer) animator->SetLayerWeight(layer, 0.0f);
  animator->SetTrigger(DeathParameter);
  _isPlayingDeath = true;
  _deathElapsed = 0.0f;
}

void CharacterAnimationController::UpdateDeath() {
  engine::Animator* animator = _animator.Get();
  // With the animator gone or already disabled there is no clip left to wait for, so only the
  // polling stops.
  if (animator == nullptr || !animator->Enabled()) {
    _isPlayingDeath = false;
    return;
  }
  _deathElapsed += engine::Engine::Current().GetTime().DeltaTime();
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
  // Just after the trigger the current state may still be the previous one, with a normalizedTime
  // already past 1. The name and transition checks keep that from passing for a finished death.
  const bool ended = state.IsName(DeathState) && !animator->IsInTransition() && state.normalizedTime >= 1.0f;
  // The time limit covers a death state that is never reached or a clip that is too long: a 5
  // second clip is cut at 3 seconds.
  if (!ended && _deathElapsed < kMaxDeathSeconds) return;
  _isPlayingDeath = false;
  SwitchAnimatorOff();
}

void CharacterAnimationController::SwitchAnimatorOff() {
  // Also ends the polling when Kill arrives in the middle of a death clip.
  _isPlayingDeath = false;
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  animator->SetEnabled(false);
  // Without the animator the bones are the ragdoll's: they fall from the last pose.
  engine::Ragdoll* ragdoll = animator->GetSceneObject().GetComponentInChildren<engine::Ragdoll>(true);
  if (ragdoll == nullptr) ragdoll = animator->GetSceneObject().GetComponentInParent<engine::Ragdoll>();
  if (ragdoll != nullptr) ragdoll->SetSimulated(true);
}

void CharacterAnimationController::SetSpeed(float speed) {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  // Frozen time has no real-time pace to keep: the run stays as it was.
  const float timeScale = engine::Engine::Current().GetTime().TimeScale();
  // The negated test rejects a NaN scale along with zero and negative ones.
  if (!(timeScale > 0.0f)) return;
  const float value = speed / timeScale;
  // A very small scale can push the quotient to infinity, in which case the animator keeps its
  // last finite speed. Normally speed 4 at a scale of 0.5 sets 8.
  if (std::isfinite(value)) animator->SetFloat(SpeedId, value);
}

void CharacterAnimationController::SetRotationSpeed(float speed) {
  if (engine::Animator* animator = _animator.Get()) animator->SetFloat(RotationSpeedId, speed);
}

void CharacterAnimationController::SetAttack(bool isAttack) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(AttackId, isAttack);
}

void CharacterAnimationController::SetTargeting(bool isTargeting) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(TargetingId, isTargeting);
}

void CharacterAnimationController::SetShot(bool isShot) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(ShotId, isShot);
}

void CharacterAnimationController::SetGunIndex(int index) {
  if (engine::Animator* animator = _animator.Get()) animator->SetInteger(GunIndexId, index);
}

void CharacterAnimationController::SetTrigger(int id) {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(id);
}

void CharacterAnimationController::PlayThrowing() { SetTrigger(ThrowId); }
void CharacterAnimationController::PlayPrepareThrowing() { SetTrigger(ThrowPrepareId); }
void CharacterAnimationController::PlayBreakPreparingThrow() { SetTrigger(BreakPreparingThrowId); }
void CharacterAnimationController::PlayJump() { SetTrigger(StartJumpId); }
// Each direction has its own trigger, so repeating a call with the same value fires that trigger
// again, unlike setting a bool.
void CharacterAnimationController::SetJump(bool isJump) { SetTrigger(isJump ? JumpActivateId : JumpDeactivateId); }
void CharacterAnimationController::SetDownSlip(bool isDownSlip) {
  SetTrigger(isDownSlip ? DownSlipActivateId : DownSlipDeactivateId);
}
void CharacterAnimationController::PlayAirPush() { SetTrigger(AirPushId); }

::CharacterAnimationEventsHandler* CharacterAnimationController::CharacterAnimationEventsHandler() const {
  return _characterAnimationEventsHandler.Get();
}
