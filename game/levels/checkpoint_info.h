#pragma once
#include <glm/glm.hpp>

// The level's stored checkpoint: where a revived player comes back.
struct CheckpointInfo {
  glm::vec3 PlayerPosition{0.0f};  // world, metres
};
