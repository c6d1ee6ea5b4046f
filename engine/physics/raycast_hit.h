#pragma once
// Results of scene queries. The collider pointer is valid for this frame only.
#include <limits>

#include <glm/glm.hpp>

#include "engine/scene/layers.h"

namespace engine {

class Collider;

inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

// Whether trigger colliders count as hits.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};   // world space, metres
  glm::vec3 normal{0.0f};  // unit, surface normal at the hit
  float distance = 0.0f;   // metres from the ray origin
};

}  // namespace engine
