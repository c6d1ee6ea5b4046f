/*
 * Checks the arguments of physics calls and hands the good ones to the PhysicsScene behind scene_,
 * which owns the Bullet world. A rejected setter call logs an error and keeps the old state; a
 * rejected query logs and answers with no hit or an empty list. Queries turn their input into what
 * the scene expects, a unit direction for rays and a temporary Bullet shape for overlaps, and
 * steps and layer changes pass straight through once checked.
 */
#include "engine/physics/physics_world.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"

namespace engine {

namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Checks a query's ray; a bad one is logged and answers nothing.
bool ValidRay(glm::vec3 origin, glm::vec3& direction, float maxDistance) {
  // Only NaN is refused for maxDistance, because infinity is the default and means an unlimited
  // ray.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
    LogError("Physics ray cast with a value that is not a number; no hit");
    return false;
  }
  const float length = glm::length(direction);
  if (length < 1e-9f) {
    LogError("Physics ray cast with a zero direction; no hit");
    return false;
  }
  // Writes through the reference, so the caller's direction becomes unit length and maxDistance
  // stays in metres: direction (0, 0, 10) with maxDistance 5 reaches 5 m, not 50.
  direction /= length;
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<detail::PhysicsScene>()) {}

// Defined here because the header only forward-declares PhysicsScene, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float seconds) {
  // Must come before the sign test: NaN <= 0 is false, so a NaN step would otherwise reach the
  // scene.
  if (!std::isfinite(seconds)) {
    LogError("Physics step of " + std::to_string(seconds) + " seconds skipped");
    return;
  }
  if (seconds <= 0.0f) return;
  scene_->Step(seconds);
}

glm::vec3 PhysicsWorld::Gravity() const { return detail::ToGlm(scene_->world.getGravity()); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  if (!Finite(gravity)) {
    LogError("Physics gravity is not a number; keeping the old one");
    return;
  }
  scene_->SetGravity(gravity);
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
  if (!Layers::IsValid(layerA) || !Layers::IsValid(layerB)) {
    LogError("Layer collision for layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
             ": layers are 0 to 31; ignored");
    return;
  }
  // Asking for the state already held returns before the scene is touched. Reading one row is
  // enough since the relation is symmetric.
  if (LayersCollide(layerA, layerB) == collide) return;
  scene_->SetLayersCollide(layerA, layerB, collide);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  return (CollisionMask(layerA) & Layers::Bit(layerB)) != 0;
}

// A layer out of range gets an empty mask instead of an index outside the matrix, so LayersCollide
// answers false for it.
LayerMask PhysicsWorld::CollisionMask(int layer) const {
  return Layers::IsValid(layer) ? scene_->matrix[static_cast<size_t>(layer)] : 0;
}

bool PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
  if (!ValidRay(origin, direction, maxDistance)) return false;
  std::vector<RaycastHit> hits;
  if (!scene_->RayCast(origin, direction, maxDistance, mask, triggers, false, hits)) return false;
  // Written on a hit only; after a miss the caller's struct keeps its old contents.
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RayCastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  if (ValidRay(origin, direction, maxDistance)) scene_->RayCast(origin, direction, maxDistance, mask, triggers, true, hits);
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) {
    LogError("Physics sphere overlap with radius " + std::to_string(radius) + " or a centre that is not a number; nothing found");
    return {};
  }
  // A radius of zero is accepted and raised to 1 mm, which makes it nearly a point test.
  btSphereShape sphere(std::max(radius, detail::kMinExtent));
  return scene_->Overlap(sphere, center, glm::quat(1, 0, 0, 0), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                                LayerMask mask, QueryTriggers triggers) {
  // The rotation need not be unit length, as it is normalised below, but one of almost zero length
  // holds no orientation to recover.
  const bool rotationFinite = std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
                              std::isfinite(rotation.w) && glm::length(rotation) > 1e-6f;
  if (!Finite(center) || !Finite(halfExtents) || !rotationFinite || halfExtents.x < 0.0f || halfExtents.y < 0.0f ||
      halfExtents.z < 0.0f) {
    LogError("Physics box overlap with a negative size or a value that is not a number; nothing found");
    return {};
  }
  // Raised per axis, so half extents (1, 0, 1) become (1, 0.001, 1).
  btBoxShape box(detail::ToBullet(glm::max(halfExtents, glm::vec3(detail::kMinExtent))));
  // Caps Bullet's collision margin at 1 mm to keep the tested box tight; std::min leaves a margin
  // that is already smaller alone.
  box.setMargin(std::min(box.getMargin(), detail::kMinExtent));
  return scene_->Overlap(box, center, glm::normalize(rotation), mask, triggers);
}

int64_t PhysicsWorld::StepCount() const { return scene_->steps; }

}  // namespace engine
