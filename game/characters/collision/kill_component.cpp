/*
 * Registers a component type that adds no fields or behaviour of its own.
 */
#include "characters/collision/kill_component.h"

ENGINE_DEFINE_TYPE(KillComponent, engine::Component)
