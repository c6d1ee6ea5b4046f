/*
 * Evaluates quadratic curves at one time or as a list of samples. The BezierData overloads first
 * turn the object references into world positions, then call the overloads that take plain
 * vectors, so the curve maths exists once.
 */
#include "core/utils/bezier_utils.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "engine/core/log.h"

namespace {

glm::vec3 PositionOf(const engine::Ref<engine::SceneObject>& point, const char* field) {
  if (engine::SceneObject* object = point.Get()) return object->GetTransform().Position();
  engine::LogError(std::string("BezierData: ") + field + " is missing, the origin is used");
  return glm::vec3(0.0f);
}

}  // namespace

glm::vec3 BezierUtils::GetPoint(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  // Blends along both legs, then between the results: for 0, 10, 10 at t = 0.5 that is mix(5, 10)
  // = 7.5.
  return glm::mix(glm::mix(p1, p2, t), glm::mix(p2, p3, t), t);
}

glm::vec3 BezierUtils::GetPoint(const BezierData& data, float t) {
  return GetPoint(PositionOf(data.Point1, "Point1"), PositionOf(data.Point2, "Point2"),
                  PositionOf(data.Point3, "Point3"), t);
}

std::vector<glm::vec3> BezierUtils::GetBezierPoints(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, int amount,
                                                    float percentage) {
  if (amount <= 0) {
    engine::LogError("BezierUtils: amount " + std::to_string(amount) + " gives no points");
    return {};
  }
  const int n = static_cast<int>(std::floor(std::clamp(percentage, 0.0f, 1.0f) * static_cast<float>(amount)));
  std::vector<glm::vec3> points(static_cast<size_t>(n), glm::vec3(0.0f));
  // Also covers n == 0, where there is no last point to snap to p3.
  if (percentage < 0.01f || n == 0) return points;

  // Float steps on purpose: the sample times and the stop test must match the
  // jumps as they were tuned.
  float t = 0.01f;
  const float step = 1.0f / static_cast<float>(amount);
  for (int i = 0;; ++i) {
    // Tested before writing, so index n is never touched. With amount 10 and percentage 0.55, n is
    // 5 and t reaches 0.51 after five samples, so p3 replaces the one taken at 0.41. At percentage
    // 0.5 the same t ends the loop first and that sample stays.
    if (i == n) {
      points.back() = p3;
      return points;
    }
    points[static_cast<size_t>(i)] = GetPoint(p1, p2, p3, t);
    t += step;
    if (t > percentage) return points;
  }
}

std::vector<glm::vec3> BezierUtils::GetPoints(const BezierData& data, float percentage) {
  return GetBezierPoints(PositionOf(data.Point1, "Point1"), PositionOf(data.Point2, "Point2"),
                         PositionOf(data.Point3, "Point3"), data.Amount, percentage);
}
