#pragma once
// What the bot sees of the current level: where the living enemies and hostages
// stand, which key cards, coins, checkpoints and finish volumes are still armed, and where
// the kill zones and bombs are (both are dangers: walked round to win, into to
// die). Triggers are found by their class names, so the survey needs nothing of
// the trigger code but what it leaves in the scene.
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

class LevelBase;

struct SurveyedCharacter {
  glm::vec3 position{0.0f};
  bool isEnemy = false;
  glm::vec3 forward{0.0f, 0.0f, 1.0f};  // where it looks
};

struct LevelSurvey {
  std::vector<SurveyedCharacter> characters;  // living enemies and hostages
  std::vector<engine::ColliderBounds> keyCards;
  std::vector<engine::ColliderBounds> coins;
  std::vector<engine::ColliderBounds> finishes;
  std::vector<engine::ColliderBounds> checkpoints;
  std::vector<engine::ColliderBounds> killZones;
  std::vector<engine::ColliderBounds> pathTriggers;  // jumps and slides: they carry the player past what lies below
};

// Only armed triggers count: a volume whose collider was switched off is spent.
LevelSurvey SurveyLevel(LevelBase& level);
