/*
 * Varies the attack by swapping the clip in one override slot of the animator's controller.
 * PickRandomAttack closes a gate and schedules AllowRandomAttack to reopen it after the clip's
 * length, while SetAttack(false) stops that timer and reopens the gate early.
 */
#include "characters/animation/player_animation_controller.h"

#include "core/delay_manager.h"
#include "core/utils/list_utills.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(PlayerAnimationController, CharacterAnimationController)

void PlayerAnimationController::Reflect(engine::FieldVisitor& v) {
  CharacterAnimationController::Reflect(v);
  v.Field("_attackClips", _attackClips);
}

void PlayerAnimationController::Initialize() {
  CharacterAnimationController::Initialize();
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  _animatorOverrideController =
      std::make_shared<engine::AnimatorOverrideController>(animator->GetRuntimeAnimatorController());
  animator->SetRuntimeAnimatorController(_animatorOverrideController);
}

void PlayerAnimationController::SetAttack(bool isAttack) {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  animator->SetBool(AttackId, isAttack);
  if (isAttack) {
    // Repeated calls during a strike keep its clip: with a 0.8 second clip, a call 0.5 seconds in
    // picks nothing new.
    if (_canRandomAttackAnimation) PickRandomAttack();
    return;
  }
  if (!_canRandomAttackAnimation) {
    // A timer left running could reopen the gate in the middle of the next strike.
    DelayManager::Instance().StopExecuter(_disableRandomAttackHandle);
    AllowRandomAttack();
  }
}

void PlayerAnimationController::PickRandomAttack() {
  _canRandomAttackAnimation = false;
  // When nothing can be picked, the previous clip stays in use.
  if (auto picked = ListUtills::GetRandomElement(_attackClips, _lastRandomAttack)) _lastRandomAttack = *picked;
  if (_animatorOverrideController) _animatorOverrideController->Set(kAttackSlot, _lastRandomAttack);
  // Without any clip the delay is 0, so the gate isn't held shut for a strike that has no length.
  const float length = _lastRandomAttack ? _lastRandomAttack->Length() : 0.0f;
  _disableRandomAttackHandle = DelayManager::Instance().ExecuteInTime(length, [this] { AllowRandomAttack(); }, this);
}

void PlayerAnimationController::AllowRandomAttack() {
  _canRandomAttackAnimation = true;
  _disableRandomAttackHandle = {};
}

void PlayerAnimationController::PlayFinish() { SetTrigger(FinishId); }
void PlayerAnimationController::PlayIdle() { SetTrigger(IdleId); }
void PlayerAnimationController::PlayShopIdle() { SetTrigger(ShopIdleId); }
void PlayerAnimationController::PlayShopSelect() { SetTrigger(ShopSelectId); }
