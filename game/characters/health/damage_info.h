#pragma once
// One blow: how much health it takes and how hard it pushes a body it kills.
#include <glm/glm.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/ref.h"

namespace engine {
class FieldVisitor;
}

struct DamageInfo {
  float Damage = 0.0f;           // health points
  float ForceMultiplier = 0.0f;  // scale of the death push
  // Not normalised everywhere: its length adds to the push.
  glm::vec3 ForceDirection{0.0f};
  engine::Ref<engine::Rigidbody> DamagedRigidbody;  // carried along for whoever wants it

  void Reflect(engine::FieldVisitor& v);
};
