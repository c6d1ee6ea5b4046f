#pragma once
#include "levels/level_base.h"

// The third-person run level; everything it does is the base's.
class LevelThirdPerson : public LevelBase {
  ENGINE_TYPE(LevelThirdPerson)
};
