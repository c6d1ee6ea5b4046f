/*
 * Registers the screen's type; its behaviour comes unchanged from TutorialScreenBase.
 */
#include "ui/screens/character_slicing_tutorial_screen.h"

ENGINE_DEFINE_TYPE(CharacterSlicingTutorialScreen, TutorialScreenBase)
