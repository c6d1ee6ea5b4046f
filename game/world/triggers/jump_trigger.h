#pragma once
// Jumps the player along its spline; the landing plays the jump-landing effect.
#include "world/triggers/movement_trigger_base.h"

class JumpTrigger : public MovementTriggerBase {
  ENGINE_TYPE(JumpTrigger)

 protected:
  void FinishMove() override;
  void SetAnimation(bool isActive) override;
};
