/*
 * Defines the engine type of ExampleSkinResourceHandler, based on engine::Component.
 */
#include "meta/skins/example_skin_resource_handler.h"

ENGINE_DEFINE_TYPE(ExampleSkinResourceHandler, engine::Component)
