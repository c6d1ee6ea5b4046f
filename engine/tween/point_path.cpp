#include "engine/tween/point_path.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Curved segments are measured in this many chords; plenty for motion that lasts a second or two.
constexpr int kChordsPerSegment = 16;

}  // namespace

PointPath::PointPath(std::vector<glm::vec3> points, PathShape shape) : points_(std::move(points)), shape_(shape) {
  if (points_.empty()) return;
  distances_.reserve(points_.size());
  distances_.push_back(0.0f);
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    float length = 0.0f;
    if (shape_ == PathShape::Linear) {
      length = glm::length(points_[i + 1] - points_[i]);
    } else {
      glm::vec3 previous = points_[i];
      for (int c = 1; c <= kChordsPerSegment; ++c) {
        const glm::vec3 next = OnSegment(i, static_cast<float>(c) / kChordsPerSegment);
        length += glm::length(next - previous);
        previous = next;
      }
    }
    distances_.push_back(distances_.back() + length);
  }
}

glm::vec3 PointPath::OnSegment(size_t segment, float t) const {
  const glm::vec3& p1 = points_[segment];
  const glm::vec3& p2 = points_[segment + 1];
  if (shape_ == PathShape::Linear) return p1 + (p2 - p1) * t;
  // Missing neighbours at the ends are mirrored so the curve leaves along the segment.
  const glm::vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
  const glm::vec3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : 2.0f * p2 - p1;
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

glm::vec3 PointPath::At(float progress) const {
  if (points_.empty()) return glm::vec3(0.0f);
  const float length = Length();
  if (!(length > 0.0f)) return points_.front();
  const float distance = std::clamp(progress, 0.0f, 1.0f) * length;
  // First point beyond the distance; the segment ends there.
  auto next = std::upper_bound(distances_.begin(), distances_.end(), distance);
  if (next == distances_.end()) return points_.back();
  const size_t segment = static_cast<size_t>(next - distances_.begin()) - 1;
  const float span = distances_[segment + 1] - distances_[segment];
  const float t = span > 0.0f ? (distance - distances_[segment]) / span : 0.0f;
  return OnSegment(segment, t);
}

}  // namespace engine
