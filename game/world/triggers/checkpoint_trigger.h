#pragma once
// Stores the player's position in the level as the revive point.
#include "world/triggers/trigger_base.h"

class CheckpointTrigger : public TriggerBase {
  ENGINE_TYPE(CheckpointTrigger)

 public:
  void PlayerTrigger() override;
};
