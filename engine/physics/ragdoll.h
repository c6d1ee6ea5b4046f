#pragma once
// Switches a character's bone bodies (the Rigidbodies under this object) between
// animated and simulated. Animated bones are kinematic and follow their
// Transforms; simulated ones fall, held together by their joints, and start
// with the velocity the animation gave them.
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace engine {

class Ragdoll final : public Component {
  ENGINE_TYPE(Ragdoll)
 public:
  void SetSimulated(bool simulated);
  // True when any bone is dynamic.
  bool IsSimulated() const;
  std::vector<Rigidbody*> Bones() const;
  // Pushes every bone, as a death blow does.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Impulse);
};

}  // namespace engine
