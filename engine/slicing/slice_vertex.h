#pragma once
// One vertex the cut makes, every attribute side by side: made vertices are
// written one at a time, and one store beats one per attribute array.
#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine {

struct SliceVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 colour;
  glm::u16vec4 bones;
  glm::vec4 weights;
};

}  // namespace engine
