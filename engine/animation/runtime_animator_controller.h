#pragma once
// What an Animator plays: a state machine (AnimatorController) or an override
// of one that swaps some of its clips (AnimatorOverrideController).
#include <cstdint>

#include "engine/assets/data_asset.h"

namespace engine {

class AnimationClip;
class AnimatorController;
struct AnimatorState;

class RuntimeAnimatorController : public DataAsset {
  ENGINE_TYPE(RuntimeAnimatorController)

 public:
  // The state machine underneath; null when none was given.
  virtual AnimatorController* StateMachine() = 0;
  // The clip `state` plays here, after overrides; may be null (an empty state).
  virtual const AnimationClip* ClipFor(const AnimatorState& state) const = 0;
  // Moves on whenever ClipFor could answer differently, so animators rebind.
  virtual uint64_t ClipsVersion() const { return 0; }
};

}  // namespace engine
