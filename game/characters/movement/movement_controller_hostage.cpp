/*
 * Defines the engine type for hostages, whose movement is entirely MovementControllerBase's.
 */
#include "characters/movement/movement_controller_hostage.h"

ENGINE_DEFINE_TYPE(MovementControllerHostage, MovementControllerBase)
