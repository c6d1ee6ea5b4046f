#pragma once
// An axis-aligned box, metres. Empty until a point is added.
#include <limits>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  bool Empty() const { return min.x > max.x; }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }  // half sizes
  void Add(glm::vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  void Add(const Bounds& other) {
    if (other.Empty()) return;
    Add(other.min);
    Add(other.max);
  }
  // The box holding this one after the matrix (exact for rotations and scales).
  Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace engine
