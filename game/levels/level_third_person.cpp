/*
 * Registers LevelThirdPerson with the engine as a kind of LevelBase.
 */
#include "levels/level_third_person.h"

ENGINE_DEFINE_TYPE(LevelThirdPerson, LevelBase)
