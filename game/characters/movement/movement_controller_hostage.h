#pragma once
// A hostage only stands: the base body switching and automatic facing.
#include "characters/movement/movement_controller_base.h"

class MovementControllerHostage : public MovementControllerBase {
  ENGINE_TYPE(MovementControllerHostage)
};
