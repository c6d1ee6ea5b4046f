#pragma once
// Quadratic curve sampling for scripted jumps: start, control point, end.
#include <vector>

#include <glm/vec3.hpp>

#include "core/utils/bezier_data.h"

class BezierUtils {
 public:
  static glm::vec3 GetPoint(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
  // Uses the three points' world positions; the origin stands in for a missing point.
  static glm::vec3 GetPoint(const BezierData& data, float t);

  // floor(clamp(percentage, 0, 1) * amount) points sampled from t = 0.01 in
  // steps of 1 / amount. The last point snaps to p3 only when the samples fill
  // the array before t passes `percentage`, so a full curve stops short of p3.
  static std::vector<glm::vec3> GetBezierPoints(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, int amount, float percentage);
  static std::vector<glm::vec3> GetPoints(const BezierData& data, float percentage);
};
