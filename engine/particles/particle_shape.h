#pragma once
// Where particles are born and which way they set off, in the emitter's local
// space (X right, Y up, Z forward; metres, degrees).
//   Point   at the origin, in any direction
//   Sphere  inside the ball of `radius` (or on its surface with emitFromShell), outwards
//   Cone    from a disc of `radius` facing +Z, spreading up to `angle` from +Z at the rim
//   Box     inside a box of `boxSize` centred on the origin, along +Z
// Data: {"type": "Cone", "angle": 25, "radius": 0.1}; unused values are ignored.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>

#include "engine/assets/field_type.h"

namespace engine {

class FieldVisitor;
class Random;

enum class EmitterShapeType : int32_t { Point = 0, Sphere = 1, Cone = 2, Box = 3 };

inline constexpr std::array<EnumName, 4> EmitterShapeTypeNames{{{"Point", 0}, {"Sphere", 1}, {"Cone", 2}, {"Box", 3}}};
constexpr std::span<const EnumName> EnumNames(EmitterShapeType) { return EmitterShapeTypeNames; }

struct EmitterShape {
  struct Sample {
    glm::vec3 position;   // local, metres
    glm::vec3 direction;  // local, unit length
  };

  EmitterShapeType type = EmitterShapeType::Cone;
  float radius = 1.0f;         // metres: sphere and cone
  bool emitFromShell = false;  // sphere: on the surface only
  float angle = 25.0f;         // degrees from +Z at the cone's rim, 0..90
  glm::vec3 boxSize{1.0f};     // metres

  Sample Pick(Random& random) const;

  // Empty when every value the type uses is sound; otherwise the first fault.
  std::string Check() const;

  void Reflect(FieldVisitor& v);
};

}  // namespace engine
