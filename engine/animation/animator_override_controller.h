#pragma once
// AnimatorOverrideController: another controller's state machine with some of
// its clips swapped. A slot is named after the original clip (its asset name,
// e.g. "DefaultAttack" for Animation/Player/DefaultAttack); every state playing
// that clip plays the override instead. Swapping a slot while its state plays
// takes effect at the next evaluation and keeps the state's time.
//
//   {"type": "AnimatorOverrideController", "fields": {
//     "controller": {"asset": "Animation/Player"},
//     "overrides": [{"slot": "DefaultAttack", "clip": {"asset": "Animation/Player/AttackSpin"}}]}}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/runtime_animator_controller.h"

namespace engine {

struct ClipOverride {
  std::string slot;
  std::shared_ptr<AnimationClip> clip;

  void Reflect(FieldVisitor& v);
};

class AnimatorOverrideController : public RuntimeAnimatorController {
  ENGINE_TYPE(AnimatorOverrideController)

 public:
  AnimatorOverrideController() = default;
  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base) : controller(std::move(base)) {}

  // A null clip clears the slot, so the original plays again.
  void Set(std::string_view slot, std::shared_ptr<AnimationClip> clip);
  // The override in `slot`, or null.
  const std::shared_ptr<AnimationClip>& Get(std::string_view slot) const;

  AnimatorController* StateMachine() override;
  const AnimationClip* ClipFor(const AnimatorState& state) const override;
  uint64_t ClipsVersion() const override;

  std::shared_ptr<RuntimeAnimatorController> controller;  // may itself be an override
  std::vector<ClipOverride> overrides;

  void Reflect(FieldVisitor& v) override;

 private:
  uint64_t version_ = 0;
};

}  // namespace engine
