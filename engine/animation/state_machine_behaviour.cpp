/*
 * Defines the type entry for behaviours, abstract and based on Reflected.
 */
#include "engine/animation/state_machine_behaviour.h"

namespace engine {

ENGINE_DEFINE_ABSTRACT_TYPE(StateMachineBehaviour, Reflected)

}  // namespace engine
