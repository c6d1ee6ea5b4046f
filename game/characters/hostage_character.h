#pragma once
// A hostage: a plain character whose death loses the level (the level listens).
#include "characters/character_base.h"

class HostageCharacter : public CharacterBase {
  ENGINE_TYPE(HostageCharacter)
};
