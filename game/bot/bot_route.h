#pragma once
// Where the bot heads next: the nearest living enemy or unpicked key card, then
// the finish (bot win); the nearest kill zone, else the nearest enemy (bot die);
// the nearest checkpoint (bot checkpoint).
// A target the player makes no way towards is set aside for a while, and the
// heading bends around kill zones, hostages and edges with no ground beyond.
// Characters fallen far below the player are out of reach and not chased.
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "bot/level_survey.h"
#include "engine/host/script_command.h"

struct BotTarget {
  glm::vec3 position{0.0f};
  bool isDanger = false;  // walked into, not around
  bool isEnemyToFace = false;  // bot die: a spot before an enemy's eyes, to wait on
};

class BotRoute {
 public:
  static constexpr float kReachedDistance = 0.6f;    // metres, for key cards
  static constexpr float kStandOffDistance = 4.0f;   // metres before an enemy that should shoot
  static constexpr float kSpotReached = 0.8f;        // metres from that spot
  static constexpr double kSetAsideSeconds = 8.0;
  static constexpr double kStuckSeconds = 1.5;
  static constexpr float kStuckDistance = 0.4f;      // metres of way made in kStuckSeconds

  // Whether there is ground under a point (world metres); none given: ground everywhere.
  using GroundProbe = std::function<bool(glm::vec3 point)>;

  static constexpr float kOutOfReachDrop = 4.0f;   // metres below the player
  static constexpr float kOutOfReachClimb = 1.5f;  // metres above: a ledge the run cannot climb

  explicit BotRoute(engine::BotGoal goal, GroundProbe hasGround = {}) : _goal(goal), _hasGround(std::move(hasGround)) {}

  // The world heading (x, z) to steer this frame; zero to rest. `now` in real seconds.
  glm::vec2 Heading(const LevelSurvey& survey, glm::vec3 player, double now);

 private:
  struct SetAside {
    glm::vec3 position;
    double until;
  };

  std::optional<BotTarget> PickTarget(const LevelSurvey& survey, glm::vec3 player, double now);
  bool IsSetAside(glm::vec3 position, double now) const;
  bool IsVisitedCard(glm::vec3 position) const;
  glm::vec2 AvoidObstacles(const LevelSurvey& survey, glm::vec3 player, glm::vec2 heading,
                           const BotTarget& target) const;
  void WatchProgress(glm::vec3 player, const BotTarget& target, double now);

  engine::BotGoal _goal;
  GroundProbe _hasGround;
  std::vector<SetAside> _setAside;
  std::vector<glm::vec3> _visitedCards;
  std::optional<glm::vec3> _currentTarget;
  glm::vec3 _progressMark{0.0f};
  double _progressSince = 0.0;
  int _stuckCount = 0;
  double _detourUntil = 0.0;
  float _detourAngle = 0.0f;  // radians
};
