#include "characters/movement/movement_controller_third_person.h"

#include <cmath>

#include "characters/movement/yaw_angles.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform.h"

ENGINE_DEFINE_TYPE(MovementControllerThirdPerson, MovementControllerPlayer)

namespace {

// Degrees from `from` to `to` in the screen plane, positive counter-clockwise
// (screen right to screen up); 0 when either has no length.
float SignedScreenAngle(glm::vec2 from, glm::vec2 to) {
  const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengths < 1e-15f) return 0.0f;
  const float cosine = glm::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosine));
  const float cross = from.x * to.y - from.y * to.x;
  return cross < 0.0f ? -angle : angle;
}

}  // namespace

void MovementControllerThirdPerson::Move(glm::vec2 direction) {
  engine::Transform* point = ControlPoint();
  if (point == nullptr) return;
  const glm::vec3 forward = glm::normalize(point->Forward());
  point->SetRotation(yaw_angles::AboutVertical(SignedScreenAngle(direction, {forward.x, forward.z})) *
                     point->Rotation());

  // Divided by the time scale so the run keeps its real-time pace in slow
  // motion; a stopped clock keeps the plain speed rather than an infinite one.
  const float timeScale = engine::Engine::Current().GetTime().TimeScale();
  const float speed = timeScale > 0.0f ? _speed / timeScale : _speed;
  glm::vec3 velocity = point->Forward() * speed;
  engine::Rigidbody* body = Rigidbody();
  const float fall = body ? body->Velocity().y : 0.0f;
  velocity.y = fall <= 0.0f ? fall : 0.0f;
  if (body) body->SetVelocity(velocity);
  SetAnimationSpeed(_speed);
}
