#pragma once
#include <glm/glm.hpp>

#include "engine/assets/field_visitor.h"

// A location's sky: the gradient the renderer draws behind everything.
struct SkyboxMaterial {
  glm::vec4 Top{0.36f, 0.62f, 0.95f, 1.0f};  // straight up
  glm::vec4 Horizon{0.86f, 0.93f, 1.0f, 1.0f};
  glm::vec4 Bottom{0.62f, 0.70f, 0.80f, 1.0f};  // straight down

  void Reflect(engine::FieldVisitor& v) {
    v.Field("Top", Top);
    v.Field("Horizon", Horizon);
    v.Field("Bottom", Bottom);
  }
};
