#pragma once
// Where and how many coins a fly animation starts with.
#include <glm/glm.hpp>

struct CurrencyAnimationSpawnInfo {
  glm::vec3 SpawnPosition{0.0f};
  // x and y are an anchored position under the coins' root rather than a world point.
  bool IsAnchoredPosition = false;
  bool ShouldOverrideSpawnCount = false;
  int OverridenSpawnCount = 0;
  // Blocks interface input from the start until the last coin lands.
  bool ShouldBlockUi = false;
};
