/*
 * Registers the hostage type, which adds no behaviour to CharacterBase.
 */
#include "characters/hostage_character.h"

ENGINE_DEFINE_TYPE(HostageCharacter, CharacterBase)
