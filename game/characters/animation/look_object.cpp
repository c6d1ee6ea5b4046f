/*
 * Registers a component that has no data or behaviour of its own.
 */
#include "characters/animation/look_object.h"

ENGINE_DEFINE_TYPE(LookObject, engine::Component)
