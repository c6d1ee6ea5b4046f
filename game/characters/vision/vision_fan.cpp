/*
 * Computes the geometry of a flat sight fan without stored state: Angles spreads the rays using
 * HalfAngle and Step, and Build turns each angle into a vertex through LocalDirection.
 */
#include "characters/vision/vision_fan.h"

#include <algorithm>
#include <cmath>

// Halves round away from zero: a field of view of 45 gives 22.5, then 23.
float VisionFan::HalfAngle(float fovAngle) { return std::round(fovAngle * 0.5f); }

float VisionFan::Step(float fovAngle, int precision) {
  const float step = fovAngle / static_cast<float>(std::max(precision, 1));
  // The lower bound wins when the half angle is below it (a field of view under a degree).
  return std::max(kMinStep, std::min(step, HalfAngle(fovAngle)));
}

std::vector<float> VisionFan::Angles(float fovAngle, int precision) {
  const float half = HalfAngle(fovAngle);
  const float step = Step(fovAngle, precision);
  std::vector<float> angles;
  // A field of view of 60 at precision 60 steps by 1 from -30 to 30, which is 61 angles, one more
  // than the precision.
  for (float angle = -half; angle <= half; angle += step) angles.push_back(angle);
  return angles;
}

glm::vec3 VisionFan::LocalDirection(float angle, float range) {
  // The added 90 degrees turn angle 0 from +x to +z.
  const float radians = glm::radians(angle + 90.0f);
  return glm::vec3(std::cos(radians), 0.0f, std::sin(radians)) * range;
}

engine::Mesh::Data VisionFan::Build(const std::vector<float>& angles, float range) {
  engine::Mesh::Data data;
  data.positions.reserve(angles.size() + 1);
  data.positions.emplace_back(0.0f);
  for (float angle : angles) data.positions.push_back(LocalDirection(angle, range));
  data.normals.assign(data.positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
  data.uvs.assign(data.positions.size(), glm::vec2(0.0f));
  // The first triangle is (0, 2, 1); n angles give n - 1 triangles, and fewer than two give none.
  for (uint32_t k = 2; k < data.positions.size(); ++k) {
    data.indices.insert(data.indices.end(), {0u, k, k - 1});
  }
  return data;
}
