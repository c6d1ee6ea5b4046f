#pragma once
// The physics world: steps the simulation in the engine's fixed step, reports
// contacts, and answers ray and overlap queries. The host makes one, registers
// it with engine.AddSystem(world) and engine.SetService<PhysicsWorld>(&world),
// and keeps it alive until the Engine is gone (components leave it as the
// World is torn down).
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/raycast_hit.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"

namespace engine {

namespace detail {
struct PhysicsScene;
}  // namespace detail

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's physics world, or null when none is registered.
  static PhysicsWorld* Current();

  // One simulation step of `seconds` (the engine's FixedDeltaTime, which already
  // carries the time scale); none when it is zero or less.
  void FixedStep(float seconds) override;

  glm::vec3 Gravity() const;  // metres/second²
  void SetGravity(glm::vec3 gravity);

  // Which layers collide; every pair does until told otherwise. Symmetric.
  void SetLayersCollide(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  LayerMask CollisionMask(int layer) const;  // the layers `layer` collides with

  // The nearest hit along the ray within maxDistance (metres), on layers in mask.
  bool RayCast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit = nullptr,
               float maxDistance = kUnlimitedDistance, LayerMask mask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider the ray crosses, nearest first.
  std::vector<RaycastHit> RayCastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimitedDistance,
                                     LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // Colliders touching the volume, each once.
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = glm::quat(1, 0, 0, 0),
                                    LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

  // Steps taken so far (diagnostics and tests).
  int64_t StepCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;

  detail::PhysicsScene& Scene() { return *scene_; }

  std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace engine
