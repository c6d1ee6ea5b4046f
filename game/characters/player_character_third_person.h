#pragma once
// The player of the third-person levels: the player character as it is.
#include "characters/player_character.h"

class PlayerCharacterThirdPerson : public PlayerCharacter {
  ENGINE_TYPE(PlayerCharacterThirdPerson)
};
