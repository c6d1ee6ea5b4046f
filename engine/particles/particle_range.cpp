/*
 * Checks authored ranges and picks start values from them; the names given in Reflect are the keys
 * of the data.
 */
#include "engine/particles/particle_range.h"

#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/core/random.h"

namespace engine {
namespace {

bool Finite(glm::vec4 c) {
  return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && std::isfinite(c.w);
}

}  // namespace

float FloatRange::Pick(Random& random) const { return random.Range(min, max); }

bool FloatRange::IsFinite() const { return std::isfinite(min) && std::isfinite(max); }

void FloatRange::Reflect(FieldVisitor& v) {
  v.Field("min", min);
  v.Field("max", max);
}

// One draw serves all four channels: red from 0.2 to 0.6 with a draw of 0.5 gives 0.4, and alpha
// moves by the same half.
glm::vec4 ColorRange::Pick(Random& random) const { return min + (max - min) * random.Range(0.0f, 1.0f); }

bool ColorRange::IsFinite() const { return Finite(min) && Finite(max); }

void ColorRange::Reflect(FieldVisitor& v) {
  v.Field("min", min);
  v.Field("max", max);
}

}  // namespace engine
