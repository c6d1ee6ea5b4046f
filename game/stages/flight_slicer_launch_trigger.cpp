/*
 * Hands the trigger base the current level's flight-slicer controller as its minigame controller,
 * or null when no level is current.
 */
#include "stages/flight_slicer_launch_trigger.h"

#include "levels/level_base.h"
#include "levels/stages/flight_slicer_level_controller.h"

ENGINE_DEFINE_TYPE(FlightSlicerLaunchTrigger, MinigameTrigger)

MiniGameLevelController* FlightSlicerLaunchTrigger::LevelController() const {
  LevelBase* level = CurrentLevel();
  return level ? level->FlightSlicerController() : nullptr;
}
