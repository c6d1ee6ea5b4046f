/*
 * Layers clip swaps over another controller without touching its states. Set edits the slot list,
 * Get looks a slot up by name, and ClipFor joins the two by using the name of a state's original
 * clip as the slot, passing the question down to the base controller when no slot matches. A
 * counter moves with each Set and Reflect, and ClipsVersion adds the base's own count so that
 * changes further down the chain show as well.
 */
#include "engine/animation/animator_override_controller.h"

#include <algorithm>

#include "engine/animation/animator_controller.h"
#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(AnimatorOverrideController, RuntimeAnimatorController)

void ClipOverride::Reflect(FieldVisitor& v) {
  v.Field("slot", slot);
  v.Field("clip", clip);
}

void AnimatorOverrideController::Reflect(FieldVisitor& v) {
  RuntimeAnimatorController::Reflect(v);
  v.Field("controller", controller);
  v.Field("overrides", overrides);
  ++version_;  // loading or copying may have changed the slots
}

void AnimatorOverrideController::Set(std::string_view slot, std::shared_ptr<AnimationClip> clip) {
  ++version_;
  auto it = std::find_if(overrides.begin(), overrides.end(), [&](const ClipOverride& o) { return o.slot == slot; });
  if (!clip) {
    // Clearing a slot that was never set leaves the list as it is, though the version has still
    // moved.
    if (it != overrides.end()) overrides.erase(it);
  } else if (it != overrides.end()) {
    it->clip = std::move(clip);
  } else {
    overrides.push_back({std::string(slot), std::move(clip)});
  }
}

const std::shared_ptr<AnimationClip>& AnimatorOverrideController::Get(std::string_view slot) const {
  // Gives the returned reference something lasting to bind to on a miss. A hit refers into
  // `overrides`, so a later Set may leave that reference dangling.
  static const std::shared_ptr<AnimationClip> none;
  for (const ClipOverride& o : overrides) {
    if (o.slot == slot) return o.clip;
  }
  return none;
}

AnimatorController* AnimatorOverrideController::StateMachine() {
  return controller ? controller->StateMachine() : nullptr;
}

// With nested overrides the outermost match wins. Every level looks up the same name, that of the
// clip in the state itself, not the name of a clip swapped in further down.
const AnimationClip* AnimatorOverrideController::ClipFor(const AnimatorState& state) const {
  const AnimationClip* original = state.clip.get();
  if (original) {
    if (const auto& swapped = Get(original->Name())) return swapped.get();
  }
  return controller ? controller->ClipFor(state) : original;
}

uint64_t AnimatorOverrideController::ClipsVersion() const {
  return version_ + (controller ? controller->ClipsVersion() : 0);
}

}  // namespace engine
