#pragma once
// Wins the level when the player reaches it.
#include "world/triggers/trigger_base.h"

class FinishTrigger : public TriggerBase {
  ENGINE_TYPE(FinishTrigger)

 public:
  void PlayerTrigger() override;
};
