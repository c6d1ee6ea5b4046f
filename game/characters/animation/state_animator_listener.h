#pragma once
// Attached to an animation state: sends its bus key when the state is left.
#include <string>

#include "engine/animation/state_machine_behaviour.h"

class StateAnimatorListener : public engine::StateMachineBehaviour {
  ENGINE_TYPE(StateAnimatorListener)

 public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

  std::string exitKey;  // bus key
};
