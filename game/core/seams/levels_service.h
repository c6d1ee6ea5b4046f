#pragma once
#include "engine/scene/transform.h"

// The levels manager as the state machine and the container see it.
class ILevelsService {
 public:
  virtual ~ILevelsService() = default;
  // Disposes the old level and builds the current location's one.
  virtual void CreateLevel() = 0;
  // Hides the menu screen, starts the level, reports its start.
  virtual void StartMatch() = 0;
  // The current level's root for objects spawned in play, and its playable centre; null without a level.
  virtual engine::Transform* IngameSpawnObjectsRoot() = 0;
  virtual engine::Transform* CurrentGameCenter() = 0;
};
