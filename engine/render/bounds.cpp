#include "engine/render/bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  if (Empty()) return {};
  // Centre and extents, with the extents through the absolute matrix: eight corners' worth in one step.
  const glm::vec3 center = glm::vec3(matrix * glm::vec4(Center(), 1.0f));
  const glm::vec3 extents = Extents();
  glm::vec3 reach(0.0f);
  for (int column = 0; column < 3; ++column) {
    reach += glm::abs(glm::vec3(matrix[column])) * extents[column];
  }
  return Bounds{center - reach, center + reach};
}

}  // namespace engine
