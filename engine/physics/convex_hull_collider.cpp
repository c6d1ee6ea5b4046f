/*
 * Holds a point cloud for a convex hull and provides a way to thin such a cloud to a given count.
 * The collider stores its points in full, and its extent covers all of them. Thinning keeps the
 * axis extremes first, then fills the remaining places by farthest-point selection.
 */
#include "engine/physics/convex_hull_collider.h"

#include <algorithm>
#include <limits>

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(ConvexHullCollider, Collider)

void ConvexHullCollider::SetPoints(std::vector<glm::vec3> points) {
  points_ = std::move(points);
  Refresh();
}

void ConvexHullCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("points", points_);
}

namespace {
float DistanceSquared(glm::vec3 a, glm::vec3 b) { return glm::dot(a - b, a - b); }
}  // namespace

std::vector<glm::vec3> ReduceHullPoints(std::span<const glm::vec3> points, size_t maxPoints) {
  if (points.size() <= maxPoints) return {points.begin(), points.end()};
  if (maxPoints == 0) return {};

  std::vector<size_t> kept;
  // By value: an extreme may be found at two indices holding the same point.
  auto keep = [&](size_t index) {
    const bool known = std::any_of(kept.begin(), kept.end(), [&](size_t k) { return points[k] == points[index]; });
    // With room for fewer than six points, x is served before y and z, so later extremes may not
    // fit.
    if (kept.size() < maxPoints && !known) kept.push_back(index);
  };
  // The axis extremes fix the bounds, which the thinned hull must not lose.
  for (int axis = 0; axis < 3; ++axis) {
    auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                           [axis](const glm::vec3& a, const glm::vec3& b) { return a[axis] < b[axis]; });
    keep(static_cast<size_t>(low - points.begin()));
    keep(static_cast<size_t>(high - points.begin()));
  }

  // Squared distance from each point to its closest kept point; it can only shrink as points are
  // added.
  std::vector<float> nearest(points.size(), std::numeric_limits<float>::max());
  auto update = [&](size_t added) {
    for (size_t i = 0; i < points.size(); ++i) nearest[i] = std::min(nearest[i], DistanceSquared(points[i], points[added]));
  };
  for (size_t index : kept) update(index);
  while (kept.size() < maxPoints) {
    // For x positions 0, 1, 4, 10 and a limit of 3, the extremes 0 and 10 are kept first; 1 and 4
    // then have squared distances 1 and 16, so 4 is taken.
    const size_t farthest = static_cast<size_t>(std::max_element(nearest.begin(), nearest.end()) - nearest.begin());
    if (nearest[farthest] <= 0.0f) break;  // the rest are duplicates
    kept.push_back(farthest);
    update(farthest);
  }

  std::vector<glm::vec3> reduced;
  reduced.reserve(kept.size());
  for (size_t index : kept) reduced.push_back(points[index]);
  return reduced;
}

void ConvexHullCollider::LocalExtent(glm::vec3& min, glm::vec3& max) const {
  min = max = glm::vec3(0.0f);
  if (points_.empty()) return;
  // Starting from a real point keeps the origin out of the box when the cloud lies away from it.
  min = max = points_.front();
  for (const glm::vec3& p : points_) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

}  // namespace engine
