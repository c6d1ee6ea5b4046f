#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "characters/enemy_character.h"
#include "characters/vision/custom_enemy_patrol_type.h"
#include "characters/vision/custom_enemy_vision.h"
#include "characters/vision/custom_patrol.h"
#include "characters/weapons/guns/gun_base.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "field_access.h"
#include "level_tree.h"
#include "levels/level_base.h"
#include "rules.h"
#include "stages/flight_slicer_launch_trigger.h"

namespace content_check {
namespace {

// The player figure's body radius, for templates that name no player (an arena).
constexpr float kDefaultPlayerRadius = 0.3f;  // metres

// Points and boxes on the ground plane (world x, z).
using Flat = glm::vec2;
Flat ToFlat(glm::vec3 p) { return {p.x, p.z}; }

struct FlatBox {
  Flat min;
  Flat max;
  bool Contains(Flat p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

float Distance(Flat p, const FlatBox& box) {
  const Flat outside = glm::max(glm::max(box.min - p, p - box.max), Flat(0.0f));
  return glm::length(outside);
}

float Distance(Flat p, Flat a, Flat b) {
  const Flat ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

float Cross(Flat a, Flat b) { return a.x * b.y - a.y * b.x; }

bool Crosses(Flat a, Flat b, Flat c, Flat d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

float Distance(Flat a, Flat b, const FlatBox& box) {
  if (box.Contains(a) || box.Contains(b)) return 0.0f;
  const Flat corners[] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
  float best = std::min(Distance(a, box), Distance(b, box));
  for (int i = 0; i < 4; ++i) {
    const Flat c = corners[i], d = corners[(i + 1) % 4];
    if (Crosses(a, b, c, d)) return 0.0f;
    best = std::min(best, Distance(c, a, b));
  }
  return best;
}

float PlayerRadius(engine::SceneObject& root) {
  LevelBase* level = root.GetComponent<LevelBase>();
  const FieldRef field = level ? FindField(*level, "_playerTemplate") : FieldRef{};
  if (!field || field.type->kind != engine::FieldKind::Template) return kDefaultPlayerRadius;
  const auto& player = *static_cast<const std::shared_ptr<const engine::Template>*>(field.value);
  const auto* body = player ? player->Root().GetComponent<engine::Collider>() : nullptr;
  if (!body) return kDefaultPlayerRadius;
  const glm::vec3 size = body->Bounds().Size();
  return 0.5f * std::max(size.x, size.z);
}

// Where the player stands during the stage: it stops with its body touching
// the trigger volume, so its centre lies within one body radius of the volume's
// footprint and its body reaches one radius further.
FlatBox StageFootprint(FlightSlicerLaunchTrigger& trigger, float playerRadius) {
  const engine::Collider* volume = trigger.TriggerCollider();
  const glm::vec3 centre = trigger.GetTransform().Position();
  const engine::ColliderBounds bounds = volume ? volume->Bounds() : engine::ColliderBounds{centre, centre};
  const Flat grow(2.0f * playerRadius);
  return {ToFlat(bounds.min) - grow, ToFlat(bounds.max) + grow};
}

// A gunman's sight: the cone's reach and where it stands on the way.
struct GunSight {
  EnemyCharacter* enemy = nullptr;
  float range = 0.0f;
  std::vector<Flat> route;  // cone origins, walked in order from the authored spot
};

std::vector<Flat> PatrolRoute(EnemyCharacter& enemy) {
  std::vector<Flat> route{ToFlat(enemy.GetTransform().Position())};
  auto* patrol = enemy.GetSceneObject().GetComponentInChildren<CustomPatrol>(true);
  if (!patrol) return route;
  const auto type = static_cast<CustomEnemyPatrolType>(AsInteger(FindField(*patrol, "_type")).value_or(0));
  if (type != CustomEnemyPatrolType::Loop && type != CustomEnemyPatrolType::Rewind) return route;
  const FieldRef points = FindField(*patrol, "_patrolTargets");
  std::vector<Flat> walked;
  for (size_t i = 0; i < ListSize(points); ++i) {
    if (const engine::SceneObject* point = SceneObjectOf(AsObject(ListElement(points, i)))) {
      walked.push_back(ToFlat(point->GetTransform().Position()));
    }
  }
  route.insert(route.end(), walked.begin(), walked.end());
  // A loop closes back to its first point; a rewind walks the same legs back.
  if (type == CustomEnemyPatrolType::Loop && walked.size() > 1) route.push_back(walked.front());
  return route;
}

std::optional<GunSight> SightOf(EnemyCharacter& enemy) {
  engine::SceneObject& root = enemy.GetSceneObject();
  if (root.GetComponentsInChildren<GunBase>(true).empty()) return std::nullopt;
  auto* vision = root.GetComponentInChildren<CustomEnemyVision>(true);
  auto* sight = vision ? dynamic_cast<engine::Component*>(AsObject(FindField(*vision, "_damageController"))) : nullptr;
  if (!sight) return std::nullopt;  // a cone without reach never sees, so the gun never fires
  GunSight gun{&enemy, static_cast<float>(AsNumber(FindField(*sight, "_distanceToAttack")).value_or(0)), {}};
  // The cone sits at its followed object plus an authored world offset.
  const engine::SceneObject* followed = SceneObjectOf(AsObject(FindField(*vision, "_target")));
  glm::vec3 origin = followed ? followed->GetTransform().Position() : vision->GetTransform().Position();
  if (const FieldRef offset = FindField(*vision, "_positionOffset"); offset && offset.type->kind == engine::FieldKind::Vec3) {
    origin += *static_cast<const glm::vec3*>(offset.value);
  }
  const Flat shift = ToFlat(origin) - ToFlat(root.GetTransform().Position());
  for (Flat p : PatrolRoute(enemy)) gun.route.push_back(p + shift);
  return gun;
}

// Horizontal distance from the cone's route to the footprint; a single spot
// is a route of one point.
float Distance(const std::vector<Flat>& route, const FlatBox& footprint) {
  float best = Distance(route.front(), footprint);
  for (size_t i = 1; i < route.size(); ++i) best = std::min(best, Distance(route[i - 1], route[i], footprint));
  return best;
}

std::string Metres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", value);
  return text;
}

}  // namespace

// During a flight-slicer stage the player stands still and a gun fires only
// while its enemy's sight cone sees the player. The cone casts horizontal rays
// of _distanceToAttack (its AutoDamageController's) from its origin, and guns
// fire on as long as they see: bullets fly until they hit. So a gunman is a
// danger when, on the ground plane (x, z), the segments of its walk (authored
// spot, then its Loop or Rewind patrol points in order, each moved by the
// cone's offset from the enemy) come within _distanceToAttack of the stage's
// footprint: the trigger volume's bounds grown by the player's body diameter.
// Walls are not taken as cover, nor the cone's angle, since patrols turn it;
// an enemy that chases the player from before the stage is not foreseen.
void CheckStageGuns(const Content& content, Report& report) {
  for (const LoadedTemplate& loaded : content.Templates()) {
    engine::SceneObject& root = loaded.Root();
    const auto triggers = ComponentsIn<FlightSlicerLaunchTrigger>(root);
    if (triggers.empty()) continue;
    std::vector<GunSight> guns;
    for (EnemyCharacter* enemy : ComponentsIn<EnemyCharacter>(root)) {
      if (auto gun = SightOf(*enemy)) guns.push_back(std::move(*gun));
    }
    const float playerRadius = PlayerRadius(root);
    for (FlightSlicerLaunchTrigger* trigger : triggers) {
      const FlatBox footprint = StageFootprint(*trigger, playerRadius);
      for (const GunSight& gun : guns) {
        const float distance = Distance(gun.route, footprint);
        if (distance > gun.range) continue;
        report.Add(loaded.file, ObjectPath(gun.enemy->GetSceneObject()),
                   "gun enemy comes within its " + Metres(gun.range) + " sight of the flight-slicer stage at " +
                       ObjectPath(trigger->GetSceneObject()) + " (" + Metres(distance) + " away)");
      }
    }
  }
}

}  // namespace content_check
