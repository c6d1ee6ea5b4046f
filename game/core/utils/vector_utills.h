#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/utils/vector_axis.h"

namespace engine {
class Transform;
}

// Copies with one component replaced, per-axis comparison and masking.
// Rotations are local Euler angles in degrees; positions are local.
class VectorUtills {
 public:
  static glm::vec3 ToVector3(glm::vec2 v) { return {v.x, v.y, 0.0f}; }

  static glm::vec2 SetX(glm::vec2 v, float x) { return {x, v.y}; }
  static glm::vec2 SetY(glm::vec2 v, float y) { return {v.x, y}; }
  static glm::vec3 SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
  static glm::vec3 SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
  static glm::vec3 SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }

  static void SetXRotation(engine::Transform& transform, float degrees);
  static void SetYRotation(engine::Transform& transform, float degrees);
  static void SetZRotation(engine::Transform& transform, float degrees);
  static void SetXPosition(engine::Transform& transform, float value);
  static void SetYPosition(engine::Transform& transform, float value);
  static void SetZPosition(engine::Transform& transform, float value);

  // True when every compared component differs by strictly less than `accuracy`.
  static bool IsEquals(glm::vec3 vector1, glm::vec3 vector2, float accuracy) {
    return IsEquals(vector1, vector2, VectorAxis::X | VectorAxis::Y | VectorAxis::Z, accuracy);
  }
  static bool IsEquals(glm::vec3 vector1, glm::vec3 vector2, VectorAxis axis, float accuracy);

  static glm::vec3 Invert(glm::vec3 v) { return {1.0f / v.x, 1.0f / v.y, 1.0f / v.z}; }
  // Keeps the components whose axis is set and zeroes the rest.
  static glm::vec3 CorrectAxis(glm::vec3 v, VectorAxis axis);
};
