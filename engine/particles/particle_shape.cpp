#include "engine/particles/particle_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/field_visitor.h"
#include "engine/core/random.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Uniform on the unit sphere: a uniform height and a uniform turn about it.
glm::vec3 PickDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float phi = random.Range(0.0f, kTwoPi);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

EmitterShape::Sample EmitterShape::Pick(Random& random) const {
  switch (type) {
    case EmitterShapeType::Point:
      return {glm::vec3(0.0f), PickDirection(random)};
    case EmitterShapeType::Sphere: {
      const glm::vec3 direction = PickDirection(random);
      // The cube root keeps the volume evenly filled rather than crowding the centre.
      const float distance = emitFromShell ? radius : radius * std::cbrt(random.Range(0.0f, 1.0f));
      return {direction * distance, direction};
    }
    case EmitterShapeType::Cone: {
      // Square root: uniform over the disc. The spread grows with the distance
      // from the axis, so a wide disc reads as a fountain rather than a spray.
      const float along = std::sqrt(random.Range(0.0f, 1.0f));
      const float phi = random.Range(0.0f, kTwoPi);
      const float tilt = glm::radians(angle) * along;
      const glm::vec2 around(std::cos(phi), std::sin(phi));
      return {glm::vec3(around * (along * radius), 0.0f), glm::vec3(around * std::sin(tilt), std::cos(tilt))};
    }
    case EmitterShapeType::Box: {
      const glm::vec3 half = boxSize * 0.5f;
      return {glm::vec3(random.Range(-half.x, half.x), random.Range(-half.y, half.y), random.Range(-half.z, half.z)),
              glm::vec3(0.0f, 0.0f, 1.0f)};
    }
  }
  return {glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
}

std::string EmitterShape::Check() const {
  switch (type) {
    case EmitterShapeType::Point:
      return {};
    case EmitterShapeType::Sphere:
      if (!std::isfinite(radius) || radius < 0.0f)
        return "sphere radius " + std::to_string(radius) + " is not zero or more";
      return {};
    case EmitterShapeType::Cone:
      if (!std::isfinite(radius) || radius < 0.0f)
        return "cone radius " + std::to_string(radius) + " is not zero or more";
      if (!std::isfinite(angle) || angle < 0.0f || angle > 90.0f) {
        return "cone angle " + std::to_string(angle) + " is not between 0 and 90 degrees";
      }
      return {};
    case EmitterShapeType::Box:
      for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(boxSize[i]) || boxSize[i] < 0.0f) return "box size has a side that is not zero or more";
      }
      return {};
  }
  return "shape type " + std::to_string(static_cast<int32_t>(type)) + " is not Point, Sphere, Cone or Box";
}

void EmitterShape::Reflect(FieldVisitor& v) {
  v.Field("type", type);
  v.Field("radius", radius);
  v.Field("emitFromShell", emitFromShell);
  v.Field("angle", angle);
  v.Field("boxSize", boxSize);
}

}  // namespace engine
