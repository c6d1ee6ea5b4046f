#pragma once
// A behaviour attached to one state of an animator's state machine. Authored
// in controller data by class name (with fields, as components have them) or
// added in code with Animator::AddBehaviour<T>(state). Each Animator gets its
// own instances, so a behaviour may keep per-character state and be an event
// owner.
//
// Order within a frame: OnStateUpdate for the playing states, then OnStateExit
// of a state being left and OnStateEnter of the one entered. A cross-fade
// enters its destination when it starts and exits its source when it ends.
// Calls on the animator from inside these (SetTrigger, Play, ...) are safe;
// Play and CrossFade take effect at its next evaluation.
#include "engine/animation/animator_state_info.h"
#include "engine/core/reflected.h"

namespace engine {

class Animator;

class StateMachineBehaviour : public Reflected {
  ENGINE_TYPE(StateMachineBehaviour)

 public:
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace engine
