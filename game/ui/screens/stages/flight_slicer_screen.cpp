/*
 * Defines the engine type for FlightSlicerScreen, which adds nothing to ScreenBase in code.
 */
#include "ui/screens/stages/flight_slicer_screen.h"

ENGINE_DEFINE_TYPE(FlightSlicerScreen, ScreenBase)
