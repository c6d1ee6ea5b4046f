#pragma once
// The player's animation: every new strike shows another of the authored
// attack clips (through an override of the "DefaultAttack" slot), plus the
// finish, menu and shop poses.
#include <memory>
#include <vector>

#include "characters/animation/character_animation_controller.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/time/routine.h"

class PlayerAnimationController : public CharacterAnimationController {
  ENGINE_TYPE(PlayerAnimationController)

 public:
  static constexpr const char* kAttackSlot = "DefaultAttack";
  static constexpr int FinishId = engine::Animator::StringToHash("Finish");
  static constexpr int IdleId = engine::Animator::StringToHash("Idle");
  static constexpr int ShopIdleId = engine::Animator::StringToHash("ShopIdle");
  static constexpr int ShopSelectId = engine::Animator::StringToHash("ShopSelect");

  void Reflect(engine::FieldVisitor& v) override;

  // Wraps the animator's controller in a fresh override and installs it.
  void Initialize() override;
  void SetAttack(bool isAttack) override;

  void PlayFinish();
  void PlayIdle();
  void PlayShopIdle();
  void PlayShopSelect();

  const std::shared_ptr<engine::AnimatorOverrideController>& AnimatorOverrideController() const {
    return _animatorOverrideController;
  }
  const std::shared_ptr<engine::AnimationClip>& LastRandomAttack() const { return _lastRandomAttack; }
  bool CanRandomAttackAnimation() const { return _canRandomAttackAnimation; }

 private:
  void PickRandomAttack();
  void AllowRandomAttack();

  std::vector<std::shared_ptr<engine::AnimationClip>> _attackClips;
  std::shared_ptr<engine::AnimatorOverrideController> _animatorOverrideController;
  bool _canRandomAttackAnimation = true;
  engine::RoutineHandle _disableRandomAttackHandle;
  std::shared_ptr<engine::AnimationClip> _lastRandomAttack;
};
