#pragma once
// The flight-slicer stage on the level's side: the player throws a blade and
// steers it through the stage's enemies. The level listens to its completion;
// losing the blade loses the level through the player's slicer controller.
#include "levels/stages/mini_game_level_controller.h"

class FlightSlicerLevelController : public MiniGameLevelController {
  ENGINE_TYPE(FlightSlicerLevelController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

 private:
  float _killEnemyCameraOffset = 0.0f;            // metres
  float _killEnemycameraOffsetTime = 0.0f;        // seconds, real time
  float _killEnemyCameraChangeOffsetTime = 0.0f;  // seconds
};
