/*
 * Registers the game screen's type; showing and hiding are ScreenBase's own.
 */
#include "ui/screens/game_screen.h"

ENGINE_DEFINE_TYPE(GameScreen, ScreenBase)
