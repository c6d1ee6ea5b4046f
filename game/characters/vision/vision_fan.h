#pragma once
// The shape of a sight fan: the ray angles across the field of view and the
// flat fan mesh over them. Angles are degrees about the vertical axis, 0
// straight ahead (local +z), negative to the right.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

class VisionFan {
 public:
  static constexpr float kMinStep = 0.01f;  // degrees

  // Half the field of view, rounded to whole degrees.
  static float HalfAngle(float fovAngle);
  // fovAngle / precision, kept within [kMinStep, HalfAngle]; precision below 1 counts as 1.
  static float Step(float fovAngle, int precision);
  // -half to +half inclusive, accumulated in steps of Step().
  static std::vector<float> Angles(float fovAngle, int precision);
  // The full-range point of one angle in the fan's local space.
  static glm::vec3 LocalDirection(float angle, float range);

  // Origin then one point per angle, normals up, texture coordinates zero, and
  // the triangles (origin, k, k - 1) for each angle point k >= 2.
  static engine::Mesh::Data Build(const std::vector<float>& angles, float range);
};
