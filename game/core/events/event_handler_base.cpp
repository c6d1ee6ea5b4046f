/*
 * Registers the type as abstract, since OnEvent is left to subclasses.
 */
#include "core/events/event_handler_base.h"

ENGINE_DEFINE_ABSTRACT_TYPE(EventHandlerBase, engine::Component)
