/*
 * Defines the engine type for CharacterSlicingScreen, whose behaviour is all inherited from
 * ScreenBase.
 */
#include "ui/screens/stages/character_slicing_screen.h"

ENGINE_DEFINE_TYPE(CharacterSlicingScreen, ScreenBase)
