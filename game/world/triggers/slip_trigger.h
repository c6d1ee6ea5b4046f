#pragma once
// Slides the player down along its spline.
#include "world/triggers/movement_trigger_base.h"

class SlipTrigger : public MovementTriggerBase {
  ENGINE_TYPE(SlipTrigger)

 public:
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void SetAnimation(bool isActive) override;

 private:
  float _middlePointDistance = 0.0f;
};
