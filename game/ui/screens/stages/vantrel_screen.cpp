/*
 * Defines the engine type for VantrelScreen, with showing and hiding left to ScreenBase.
 */
#include "ui/screens/stages/vantrel_screen.h"

ENGINE_DEFINE_TYPE(VantrelScreen, ScreenBase)
