#pragma once
// The third-person run: each drag turns the character to the drag heading in
// world axes (screen up is world +z, screen right world +x) and runs it
// forward. The run keeps its real-time speed in slow motion; it may fall but is
// never lifted.
#include "characters/movement/movement_controller_player.h"

class MovementControllerThirdPerson : public MovementControllerPlayer {
  ENGINE_TYPE(MovementControllerThirdPerson)

 public:
  void Move(glm::vec2 direction) override;
};
