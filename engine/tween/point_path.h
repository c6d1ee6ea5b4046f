#pragma once
// A path through points, walked by distance so the speed along it is even:
// progress 0 is the first point, 1 the last. Linear runs straight segments;
// Catmull-Rom runs a smooth curve through every point (its ends mirror the
// neighbouring point, so it starts and stops heading along the first and last
// segments).
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class PathShape : int32_t { Linear, CatmullRom };

class PointPath {
 public:
  PointPath() = default;
  PointPath(std::vector<glm::vec3> points, PathShape shape);

  // Clamped to the ends; a path of one point (or of no length) stays on its first point.
  glm::vec3 At(float progress) const;
  float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }

 private:
  glm::vec3 OnSegment(size_t segment, float t) const;

  std::vector<glm::vec3> points_;
  std::vector<float> distances_;  // from the first point to each point, metres along the path
  PathShape shape_ = PathShape::Linear;
};

}  // namespace engine
