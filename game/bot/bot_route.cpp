/*
 * Turns a survey of the level into one steering direction per call. Each call notes the key cards
 * reached, picks the nearest target that suits the goal, checks whether the player is getting
 * closer to anywhere, and then bends the straight line for a detour or an obstacle. Visited cards,
 * targets set aside and the progress mark persist between calls, so one object has to serve the
 * whole run, with a clock that does not go backwards.
 */
#include "bot/bot_route.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace {

constexpr float kLookAhead = 1.2f;        // metres probed ahead of the player
constexpr float kZoneMargin = 0.5f;       // metres kept from a kill zone
constexpr float kHostageRadius = 1.3f;    // metres kept from a hostage
constexpr float kSameTarget = 0.3f;       // metres: a target that moved less is the same one
constexpr float kDetourRadians = 1.2f;

// The y of the result holds world z, as in every heading here.
glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(Flat(a) - Flat(b)); }

// A positive angle turns +x towards +z.
glm::vec2 Rotated(glm::vec2 v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The margin widens the zone sideways only: with max.x at 10 and a margin of 0.5, x = 10.4 is
// inside. Height has its own fixed slack.
bool InsideZone(const engine::ColliderBounds& zone, glm::vec3 point, float margin) {
  // Heights are loose: a zone under a jump still counts only near its floor.
  return point.x >= zone.min.x - margin && point.x <= zone.max.x + margin && point.z >= zone.min.z - margin &&
         point.z <= zone.max.z + margin && point.y >= zone.min.y - 2.0f && point.y <= zone.max.y + 2.0f;
}

}  // namespace

glm::vec2 BotRoute::Heading(const LevelSurvey& survey, glm::vec3 player, double now) {
  for (const engine::ColliderBounds& card : survey.keyCards) {
    // Cards are remembered by position, so one the survey still lists is not chased again. The
    // second test keeps a card from being added on every frame spent near it.
    if (FlatDistance(card.Center(), player) < kReachedDistance && !IsVisitedCard(card.Center())) {
      _visitedCards.push_back(card.Center());
    }
  }
  const std::optional<BotTarget> target = PickTarget(survey, player, now);
  if (!target) return glm::vec2(0.0f);
  // This must come before WatchProgress, which would take standing still on the spot for being
  // stuck and set the target aside.
  if (target->isEnemyToFace && FlatDistance(target->position, player) < kSpotReached) return glm::vec2(0.0f);
  WatchProgress(player, *target, now);
  glm::vec2 heading = Flat(target->position) - Flat(player);
  if (glm::length(heading) < 1e-3f) return glm::vec2(0.0f);
  heading = glm::normalize(heading);
  // WatchProgress may have begun the detour in this same call, so it takes effect at once.
  if (now < _detourUntil) heading = Rotated(heading, _detourAngle);
  return AvoidObstacles(survey, player, heading, *target);
}

std::optional<BotTarget> BotRoute::PickTarget(const LevelSurvey& survey, glm::vec3 player, double now) {
  std::erase_if(_setAside, [now](const SetAside& s) { return s.until <= now; });
  std::optional<BotTarget> best;
  float bestDistance = std::numeric_limits<float>::max();
  // Keeps the nearest candidate that is not set aside; on a tie the earlier one stays.
  auto consider = [&](glm::vec3 position, bool isDanger, bool isEnemyToFace) {
    if (IsSetAside(position, now)) return;
    const float distance = FlatDistance(position, player);
    if (distance >= bestDistance) return;
    bestDistance = distance;
    best = BotTarget{position, isDanger, isEnemyToFace};
  };
  // With the player at height 0, enemies between -4 and 1.5 qualify, both ends excluded.
  auto reachable = [&](const SurveyedCharacter& c) {
    return c.isEnemy && c.position.y > player.y - kOutOfReachDrop && c.position.y < player.y + kOutOfReachClimb;
  };
  if (_goal == engine::BotGoal::Win) {
    for (const SurveyedCharacter& character : survey.characters) {
      if (reachable(character)) consider(character.position, false, false);
    }
    for (const engine::ColliderBounds& card : survey.keyCards) {
      if (!IsVisitedCard(card.Center())) consider(card.Center(), false, false);
    }
    if (best) return best;
    for (const engine::ColliderBounds& finish : survey.finishes) consider(finish.Center(), false, false);
    // With every finish set aside, the first one is still used, so the bot does not stop short of
    // the end.
    if (!best && !survey.finishes.empty()) return BotTarget{survey.finishes.front().Center(), false, false};
    return best;
  }
  if (_goal == engine::BotGoal::Checkpoint) {
    for (const engine::ColliderBounds& checkpoint : survey.checkpoints) consider(checkpoint.Center(), false, false);
    return best;
  }
  for (const engine::ColliderBounds& zone : survey.killZones) consider(zone.Center(), true, false);
  if (best) return best;
  for (const SurveyedCharacter& character : survey.characters) {
    if (!reachable(character)) continue;
    glm::vec3 ahead(character.forward.x, 0.0f, character.forward.z);
    // An enemy facing straight up or down has no flat direction to normalise, so +z stands in.
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0.0f, 0.0f, 1.0f);
    consider(character.position + ahead * kStandOffDistance, true, true);
  }
  return best;
}

bool BotRoute::IsSetAside(glm::vec3 position, double now) const {
  return std::any_of(_setAside.begin(), _setAside.end(), [&](const SetAside& s) {
    // The radius is 0.3 * 10 = 3 metres, so other targets close to the one set aside rest with it.
    return s.until > now && FlatDistance(s.position, position) < kSameTarget * 10.0f;
  });
}

bool BotRoute::IsVisitedCard(glm::vec3 position) const {
  return std::any_of(_visitedCards.begin(), _visitedCards.end(),
                     [&](glm::vec3 visited) { return glm::distance(visited, position) < kSameTarget; });
}

glm::vec2 BotRoute::AvoidObstacles(const LevelSurvey& survey, glm::vec3 player, glm::vec2 heading,
                                   const BotTarget& target) const {
  if (target.isDanger) return heading;
  const glm::vec3 ahead = player + glm::vec3(heading.x, 0.0f, heading.y) * kLookAhead;
  // Near a path trigger the heading is kept whole: hostages and missing ground are not checked
  // either.
  for (const engine::ColliderBounds& path : survey.pathTriggers) {
    // A jump or slide on the way goes over the zone beyond it.
    if (InsideZone(path, player, kLookAhead) || InsideZone(path, ahead, kZoneMargin)) return heading;
  }
  auto blocked = [&](glm::vec2 direction) {
    const glm::vec3 ahead = player + glm::vec3(direction.x, 0.0f, direction.y) * kLookAhead;
    for (const engine::ColliderBounds& zone : survey.killZones) {
      if (InsideZone(zone, ahead, kZoneMargin)) return true;
    }
    for (const SurveyedCharacter& character : survey.characters) {
      if (!character.isEnemy && FlatDistance(character.position, ahead) < kHostageRadius) return true;
    }
    return _hasGround && !_hasGround(ahead);
  };
  if (!blocked(heading)) return heading;
  // Fans out in steps of 0.35 radians up to 2.8, trying both sides at each step, so the smallest
  // clear turn wins.
  for (int step = 1; step <= 8; ++step) {
    const float angle = 0.35f * static_cast<float>(step);
    for (const float sign : {1.0f, -1.0f}) {
      const glm::vec2 turned = Rotated(heading, sign * angle);
      if (!blocked(turned)) return turned;
    }
  }
  return -heading;  // boxed in: back off
}

void BotRoute::WatchProgress(glm::vec3 player, const BotTarget& target, double now) {
  // The stored position is not refreshed as a target drifts. Once it is over 3 metres from there,
  // it counts as new and the stuck count starts over.
  if (!_currentTarget || glm::distance(*_currentTarget, target.position) > kSameTarget * 10.0f) {
    _currentTarget = target.position;
    _stuckCount = 0;
    _progressMark = player;
    _progressSince = now;
    return;
  }
  // Progress is judged once per 1.5 second window by net distance from the mark, so pacing back
  // and forth counts as stuck.
  if (now - _progressSince < kStuckSeconds) return;
  const bool moved = FlatDistance(player, _progressMark) >= kStuckDistance;
  _progressMark = player;
  _progressSince = now;
  if (moved) return;
  // Try around whatever stands in the way, alternating sides; then give the target a rest.
  ++_stuckCount;
  _detourAngle = (_stuckCount % 2 == 1 ? 1.0f : -1.0f) * kDetourRadians;
  // The detour lasts 1.5 * 0.7 = 1.05 seconds, leaving about 0.45 of the window to head straight
  // for the target before the next verdict.
  _detourUntil = now + kStuckSeconds * 0.7;
  // Four stuck windows, about 6 seconds, rest the target for 8. Clearing the current target makes
  // the next call start a fresh count.
  if (_stuckCount >= 4) {
    _setAside.push_back({target.position, now + kSetAsideSeconds});
    _currentTarget.reset();
  }
}
