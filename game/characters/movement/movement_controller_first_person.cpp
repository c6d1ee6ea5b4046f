/*
 * Drives the body along the control point's own axes from a two-axis input, and each frame eases
 * the control point's rotation towards a target when one is set. The two meet in the control
 * point: its rotation from Update decides where the next Move heads.
 */
#include "characters/movement/movement_controller_first_person.h"

#include <algorithm>

#include "characters/movement/yaw_angles.h"
#include "engine/assets/field_visitor.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_DEFINE_TYPE(MovementControllerFirstPerson, MovementControllerPlayer)

void MovementControllerFirstPerson::Reflect(engine::FieldVisitor& v) {
  MovementControllerPlayer::Reflect(v);
  v.Field("_rotationVelocity", _rotationVelocity);
  v.Field("_currentTarget", _currentTarget);
}

void MovementControllerFirstPerson::Move(glm::vec2 direction) {
  engine::Transform* point = ControlPoint();
  engine::Rigidbody* body = Rigidbody();
  if (point == nullptr || body == nullptr) return;
  // Zero input stops the body here, because normalising a zero vector would divide by zero.
  if (glm::dot(direction, direction) == 0.0f) {
    body->SetVelocity(glm::vec3(0.0f));
    return;
  }
  // Only the direction of the input counts: (1, 1) becomes about (0.71, 0.71), and a slight push
  // still gives full _speed.
  const glm::vec2 d = glm::normalize(direction);
  const glm::vec3 heading = point->Forward() * d.y + point->Right() * d.x;
  if (glm::dot(heading, heading) == 0.0f) return;
  body->SetVelocity(glm::normalize(heading) * _speed);
}

engine::Transform* MovementControllerFirstPerson::CurrentTarget() const {
  engine::SceneObject* target = _currentTarget.Get();
  return target ? &target->GetTransform() : nullptr;
}

void MovementControllerFirstPerson::SetCurrentTarget(engine::Transform* target) {
  _currentTarget = target ? &target->GetSceneObject() : nullptr;
}

void MovementControllerFirstPerson::Update() {
  engine::Transform* point = ControlPoint();
  engine::Transform* target = CurrentTarget();
  if (point == nullptr || target == nullptr) return;
  // Height is kept, so the view also tilts up or down towards the target.
  const glm::vec3 toTarget = target->Position() - point->Position();
  // Compares a squared length, so it skips targets closer than 1e-6, which give no usable
  // direction.
  if (glm::dot(toTarget, toTarget) < 1e-12f) return;
  const float factor = std::clamp(engine::Engine::Current().GetTime().DeltaTime() * _rotationVelocity, 0.0f, 1.0f);
  point->SetRotation(glm::slerp(point->Rotation(), yaw_angles::LookRotation(toTarget), factor));
}
