/*
 * Keeps a body's settings in its own fields and carries them over to the live Bullet body. Setters
 * store the value first, so they also work while the body is outside the world. Mass and the
 * kinematic flag then mark the body for a rebuild, while the other settings go to the live body
 * through ApplySettings. Access to the live body runs through Body(), which lets the scene finish
 * pending rebuilds first. Forces, velocity writes and sleep calls filter that result through
 * Dynamic(), so they do not touch a kinematic body.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

ENGINE_DEFINE_TYPE(Rigidbody, Component)

using detail::ToBullet;
using detail::ToGlm;

namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A live dynamic body, the only kind forces and velocities act on.
btRigidBody* Dynamic(detail::PhysicsObject* object) { return object && object->dynamic ? object->Body() : nullptr; }

}  // namespace

// Even a plain getter can trigger a rebuild through here. Fetch the pointer again for each use
// rather than keeping it, since a later rebuild may replace the object.
detail::PhysicsObject* Rigidbody::Body() const {
  if (!registered_) return nullptr;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().Rebuild();
  return physicsObject_;
}

void Rigidbody::MarkDirty() {
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().MarkDirty(*this);
}

bool Rigidbody::Writable(const char* what, glm::vec3 value) const {
  if (Finite(value)) return true;
  LogError(std::string("Rigidbody on '") + Name() + "': " + what + " is not a number; ignored");
  return false;
}

void Rigidbody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.0f) {
    LogError("Rigidbody on '" + Name() + "': mass " + std::to_string(mass) + " is not positive; keeping " +
             std::to_string(mass_));
    return;
  }
  mass_ = mass;
  // The new mass reaches Bullet at the next rebuild, which the next call to Body() brings about.
  // Outside the world this does nothing and the stored mass waits for the build.
  MarkDirty();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  // Carry the velocity over, so a ragdoll leaves the animation moving as it was.
  if (detail::PhysicsObject* object = Body()) {
    velocity_ = ToGlm(object->Body()->getLinearVelocity());
    angularVelocity_ = ToGlm(object->Body()->getAngularVelocity());
  }
  // Changed only after the velocities are read: Body() may run a pending rebuild, and with the
  // flag already flipped that would build the new kind of body before its old motion was saved.
  isKinematic_ = kinematic;
  MarkDirty();
}

void Rigidbody::ApplySettings() {
  // With no live body the stored fields are all that changes.
  if (detail::PhysicsObject* object = Body()) PhysicsWorld::Current()->Scene().ApplyBodySettings(*object);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0.0f) {
    LogError("Rigidbody on '" + Name() + "': drag " + std::to_string(drag) + " is not zero or more; ignored");
    return;
  }
  drag_ = drag;
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0.0f) {
    LogError("Rigidbody on '" + Name() + "': angular drag " + std::to_string(drag) + " is not zero or more; ignored");
    return;
  }
  angularDrag_ = drag;
  ApplySettings();
}

void Rigidbody::SetConstraints(uint32_t constraints) {
  // Drops bits outside the six axis flags: 65 (64 + 1) is stored as 1, FreezePositionX.
  constraints_ = constraints & FreezeAll;
  ApplySettings();
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
  collisionDetection_ = mode;
  ApplySettings();
}

void Rigidbody::SetSleepThreshold(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) {
    LogError("Rigidbody on '" + Name() + "': sleep threshold " + std::to_string(speed) + " is not zero or more; ignored");
    return;
  }
  sleepThreshold_ = speed;
  ApplySettings();
}

glm::vec3 Rigidbody::Velocity() const {
  detail::PhysicsObject* object = Body();
  // The live body answers whenever there is one, kinematic or dynamic; velocity_ is only the
  // fallback.
  return object ? ToGlm(object->Body()->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  if (!Writable("velocity", velocity)) return;
  velocity_ = velocity;
  if (btRigidBody* body = Dynamic(Body())) {
    // The factor works per axis, so an axis with factor 0 gets no velocity: (3, 4, 5) with factor
    // (1, 0, 1) becomes (3, 0, 5).
    body->setLinearVelocity(ToBullet(velocity) * body->getLinearFactor());
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect. This also restarts its sleep timer.
    body->activate(true);
  }
}

glm::vec3 Rigidbody::AngularVelocity() const {
  detail::PhysicsObject* object = Body();
  return object ? ToGlm(object->Body()->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
  if (!Writable("angular velocity", velocity)) return;
  angularVelocity_ = velocity;
  if (btRigidBody* body = Dynamic(Body())) {
    body->setAngularVelocity(ToBullet(velocity) * body->getAngularFactor());
    body->activate(true);
  }
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  if (detail::PhysicsObject* object = Body()) return ToGlm(object->Body()->getCenterOfMassPosition());
  // Without a body there is no mass centre to ask for, so the object's origin stands in.
  return GetTransform().Position();
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!Writable("force", force)) return;
  btRigidBody* body = Dynamic(Body());
  // A force has no stored field to wait in, unlike a velocity, so without a dynamic body it is
  // dropped.
  if (!body) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Bullet divides by the mass again, which cancels it: at 2 kg, an acceleration of 10 m/s² is
    // applied as 20 N and gives 10 m/s². VelocityChange does the same with an impulse.
    case ForceMode::Acceleration: body->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(f * mass_); break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  if (!Writable("force", force) || !Writable("force position", worldPoint)) return;
  btRigidBody* body = Dynamic(Body());
  if (!body) return;
  const btVector3 f = ToBullet(force);
  // Bullet wants the point relative to the centre of mass, in world axes. A point at (1, 2, 0)
  // with the centre at (1, 0, 0) gives arm (0, 2, 0), and a force of (5, 0, 0) there adds a torque
  // of (0, 0, -10).
  const btVector3 arm = ToBullet(worldPoint) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body->applyForce(f, arm); break;
    // Scaling by mass makes only the linear part independent of it; the spin still depends on the
    // inertia.
    case ForceMode::Acceleration: body->applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: body->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: body->applyImpulse(f * mass_, arm); break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (!Writable("torque", torque)) return;
  btRigidBody* body = Dynamic(Body());
  if (!body) return;
  const btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Whatever the inertia: turn the wanted angular change into torque through it.
      const btMatrix3x3& inverse = body->getInvInertiaTensorWorld();
      // Inverting the inverse tensor gives the world inertia. With an inverse inertia of 0.5 about
      // an axis, a wanted 3 rad/s² becomes a torque of 6, and Bullet's 0.5 · 6 gives 3 back. One
      // axis with zero inverse inertia makes the determinant 0 and the matrix impossible to
      // invert, so then no torque is added on any axis.
      const btVector3 scaled = inverse.determinant() != 0.0f ? inverse.inverse() * t : btVector3(0, 0, 0);
      if (mode == ForceMode::Acceleration) body->applyTorque(scaled);
      else body->applyTorqueImpulse(scaled);
      break;
    }
  }
  body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  detail::PhysicsObject* object = Body();
  // A body that is only waiting to be put to sleep still counts as awake, and a kinematic one
  // never counts as asleep.
  return object && object->dynamic && object->Body()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (btRigidBody* body = Dynamic(Body())) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because setActivationState leaves a body alone when its deactivation is disabled.
    // The velocities are cleared first so that it does not resume its old motion on waking.
    body->forceActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Dynamic(Body())) body->activate(true);
}

// The two velocities are left out: they are run-time state, not authored settings.
void Rigidbody::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("mass", mass_);
  v.Field("drag", drag_);
  v.Field("angularDrag", angularDrag_);
  v.Field("useGravity", useGravity_);
  v.Field("isKinematic", isKinematic_);
  v.Field("constraints", constraints_);
  v.Field("collisionDetection", collisionDetection_);
  v.Field("sleepThreshold", sleepThreshold_);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    world->Scene().AddBody(*this);
  } else {
    LogWarning("Rigidbody on '" + Name() + "' enabled with no PhysicsWorld registered; it takes no part in physics");
  }
}

void Rigidbody::OnDisable() {
  // Still false when enabling found no world, so there is nothing to remove.
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().RemoveBody(*this);
}

}  // namespace engine
