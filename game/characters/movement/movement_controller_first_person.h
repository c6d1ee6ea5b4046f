#pragma once
// The first-person walk: the drag strafes relative to the facing while the
// control point keeps turning towards CurrentTarget. No automatic facing.
#include "characters/movement/movement_controller_player.h"

class MovementControllerFirstPerson : public MovementControllerPlayer {
  ENGINE_TYPE(MovementControllerFirstPerson)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Move(glm::vec2 direction) override;

  // The object the player keeps turning towards; null keeps the facing.
  engine::Transform* CurrentTarget() const;
  void SetCurrentTarget(engine::Transform* target);

 protected:
  void Update() override;

 private:
  float _rotationVelocity = 0.0f;  // slerp factor per second
  engine::Ref<engine::SceneObject> _currentTarget;
};
