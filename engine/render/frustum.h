#pragma once
// The six planes of a camera's view, for culling boxes.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace engine {

class Frustum {
 public:
  // From a world-to-clip matrix with depth -1..1.
  static Frustum FromMatrix(const glm::mat4& viewProjection);
  // Conservative: a box near a corner may pass though it is outside.
  bool Intersects(const Bounds& bounds) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // xyz inward normal, w offset; unnormalised
};

}  // namespace engine
