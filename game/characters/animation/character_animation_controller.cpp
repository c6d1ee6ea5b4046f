#include "characters/animation/character_animation_controller.h"

#include <cmath>

#include "characters/animation/character_animation_events_handler.h"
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
  if (engine::Animator* animator = _animator.Get()) animator->GetTransform().SetLocalPosition(glm::vec3(0.0f));
}

void CharacterAnimationController::Dispose() { SwitchAnimatorOff(); }

void CharacterAnimationController::Kill() { SwitchAnimatorOff(); }

void CharacterAnimationController::SwitchAnimatorOff() {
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
  if (!(timeScale > 0.0f)) return;
  const float value = speed / timeScale;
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
void CharacterAnimationController::SetJump(bool isJump) { SetTrigger(isJump ? JumpActivateId : JumpDeactivateId); }
void CharacterAnimationController::SetDownSlip(bool isDownSlip) {
  SetTrigger(isDownSlip ? DownSlipActivateId : DownSlipDeactivateId);
}
void CharacterAnimationController::PlayAirPush() { SetTrigger(AirPushId); }

::CharacterAnimationEventsHandler* CharacterAnimationController::CharacterAnimationEventsHandler() const {
  return _characterAnimationEventsHandler.Get();
}
