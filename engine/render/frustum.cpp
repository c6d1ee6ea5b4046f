#include "engine/render/frustum.h"

namespace engine {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
  const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  f.planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  return f;
}

bool Frustum::Intersects(const Bounds& bounds) const {
  if (bounds.Empty()) return true;
  for (const glm::vec4& plane : planes_) {
    // The box corner furthest along the plane's normal; if even that is behind, the box is out.
    const glm::vec3 far(plane.x >= 0.0f ? bounds.max.x : bounds.min.x, plane.y >= 0.0f ? bounds.max.y : bounds.min.y,
                        plane.z >= 0.0f ? bounds.max.z : bounds.min.z);
    if (glm::dot(glm::vec3(plane), far) + plane.w < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
