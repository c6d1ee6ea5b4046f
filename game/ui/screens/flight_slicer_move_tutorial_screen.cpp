/*
 * Registers this tutorial screen's type, adding no behaviour to TutorialScreenBase.
 */
#include "ui/screens/flight_slicer_move_tutorial_screen.h"

ENGINE_DEFINE_TYPE(FlightSlicerMoveTutorialScreen, TutorialScreenBase)
