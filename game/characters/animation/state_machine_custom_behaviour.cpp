/*
 * Relays the animator's state callbacks to subscribers; entry passes the state info along, exit
 * carries no data.
 */
#include "characters/animation/state_machine_custom_behaviour.h"

ENGINE_DEFINE_TYPE(StateMachineCustomBehaviour, engine::StateMachineBehaviour)

void StateMachineCustomBehaviour::OnStateEnter(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& state,
                                               int /*layer*/) {
  // Passed by reference, so a subscriber that needs it later should copy it.
  OnStateEnterEvent.Invoke(state);
}

void StateMachineCustomBehaviour::OnStateExit(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*state*/,
                                              int /*layer*/) {
  OnStateExitEvent.Invoke();
}
