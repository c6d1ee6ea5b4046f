#pragma once
// What a collision notification carries. Pointers are valid during the call only;
// keep a Ref<Collider> to hold on to the other side.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};   // world space, metres
  glm::vec3 normal{0.0f};  // unit, from the other collider towards the receiver
  float separation = 0.0f;  // metres; negative while penetrating
};

struct Collision {
  Collider* collider = nullptr;    // the other side
  Rigidbody* rigidbody = nullptr;  // the other side's body; null when it is static
  std::vector<ContactPoint> contacts;  // empty on exit
  // The other side's velocity minus the receiver's, before the step that made
  // the contact (metres/second).
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
