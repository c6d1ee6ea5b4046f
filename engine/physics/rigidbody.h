#pragma once
// A simulated body. Dynamic bodies are moved by the physics and write their pose
// to the Transform after each step; kinematic ones follow their Transform and
// push dynamic bodies out of the way. Values read before the body first joins
// the world, or while it is out of it, are the authored ones.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

namespace detail {
struct PhysicsObject;
struct PhysicsScene;
}  // namespace detail

enum class ForceMode : int32_t {
  Force,           // newtons, spread over the next step
  Acceleration,    // metres/second², over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres/second, at once, whatever the mass
};

enum class CollisionDetection : int32_t {
  Discrete,
  Continuous,  // swept against the world each step: fast blades and bullets
};

// Axes locked against the simulation; combine with |.
enum RigidbodyConstraints : uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody final : public Component {
  ENGINE_TYPE(Rigidbody)
 public:
  float Mass() const { return mass_; }  // kilograms, > 0
  void SetMass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // Velocity lost per second as v' = v / (1 + drag · dt); 0 for none.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  uint32_t Constraints() const { return constraints_; }  // RigidbodyConstraints bits
  void SetConstraints(uint32_t constraints);
  CollisionDetection GetCollisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetection mode);
  // Below this speed (metres/second, and radians/second) for two seconds the body sleeps; 0 never sleeps.
  float SleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float speed);

  glm::vec3 Velocity() const;         // metres/second
  void SetVelocity(glm::vec3 velocity);  // dynamic bodies only
  glm::vec3 AngularVelocity() const;  // radians/second, world axes
  void SetAngularVelocity(glm::vec3 velocity);
  glm::vec3 WorldCenterOfMass() const;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);  // newton-metres for Force

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::PhysicsScene;

  // The live body, built first if a change is pending; null outside the world.
  detail::PhysicsObject* Body() const;
  void MarkDirty();
  void ApplySettings();
  bool Writable(const char* what, glm::vec3 value) const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  uint32_t constraints_ = FreezeNone;
  CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
  float sleepThreshold_ = 0.5f;
  glm::vec3 velocity_{0.0f};  // used when the body is first built
  glm::vec3 angularVelocity_{0.0f};

  detail::PhysicsObject* physicsObject_ = nullptr;  // owned by the PhysicsWorld
  bool registered_ = false;
  bool dirty_ = false;
};

}  // namespace engine
