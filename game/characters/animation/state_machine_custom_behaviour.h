#pragma once
// Attached to an animation state: announces entering and leaving it (screens
// wait for their show and hide animations this way).
#include "engine/animation/animator_state_info.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/event.h"

class StateMachineCustomBehaviour : public engine::StateMachineBehaviour {
  ENGINE_TYPE(StateMachineCustomBehaviour)

 public:
  engine::Event<const engine::AnimatorStateInfo&> OnStateEnterEvent;
  engine::Event<> OnStateExitEvent;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};
