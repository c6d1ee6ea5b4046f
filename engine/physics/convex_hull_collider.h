#pragma once
// A convex hull around a cloud of points, for sliced pieces. The physics keeps
// at most kMaxPoints of them; a larger cloud is thinned with a warning.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

class ConvexHullCollider final : public Collider {
  ENGINE_TYPE(ConvexHullCollider)
 public:
  static constexpr size_t kMaxPoints = 32;

  Shape GetShape() const override { return Shape::ConvexHull; }
  const std::vector<glm::vec3>& Points() const { return points_; }  // local space, metres
  void SetPoints(std::vector<glm::vec3> points);

  void Reflect(FieldVisitor& v) override;

 protected:
  void LocalExtent(glm::vec3& min, glm::vec3& max) const override;

 private:
  std::vector<glm::vec3> points_;
};

// Keeps at most `maxPoints` points that span the cloud: the extremes along the
// axes first, then each time the point farthest from those kept. Clouds already
// small enough come back unchanged.
std::vector<glm::vec3> ReduceHullPoints(std::span<const glm::vec3> points, size_t maxPoints);

}  // namespace engine
