#pragma once
// Starts the flight-slicer stage with the trigger's enemies.
#include "levels/stages/minigame_trigger.h"

class FlightSlicerLaunchTrigger : public MinigameTrigger {
  ENGINE_TYPE(FlightSlicerLaunchTrigger)

 protected:
  MiniGameLevelController* LevelController() const override;
};
