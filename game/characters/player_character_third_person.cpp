/*
 * Defines the engine type for the third-person player, adding no behaviour to PlayerCharacter.
 */
#include "characters/player_character_third_person.h"

ENGINE_DEFINE_TYPE(PlayerCharacterThirdPerson, PlayerCharacter)
