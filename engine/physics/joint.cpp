/*
 * Links a joint component to the physics scene and holds the settings that all joint kinds share.
 * Enabling adds it to the current world's scene and disabling removes it. Every setter ends in
 * MarkDirty, which discards the stored frames and, if the joint is registered, tells the scene.
 */
#include "engine/physics/joint.h"

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

ENGINE_DEFINE_ABSTRACT_TYPE(Joint, Component)

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  MarkDirty();
}

void Joint::SetAnchor(glm::vec3 anchor) {
  anchor_ = anchor;
  MarkDirty();
}

void Joint::SetAxis(glm::vec3 axis) {
  axis_ = axis;
  MarkDirty();
}

void Joint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  MarkDirty();
}

void Joint::MarkDirty() {
  // The frames are taken again from the poses of the moment.
  framesTaken_ = false;
  // The flag is cleared before this return, so a change made while the joint is out of the scene
  // also discards its old frames.
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().MarkDirty(*this);
}

void Joint::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("connectedBody", connectedBody_);
  v.Field("anchor", anchor_);
  v.Field("axis", axis_);
  v.Field("enableCollision", enableCollision_);
}

void Joint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    world->Scene().AddJoint(*this);
  } else {
    LogWarning(std::string(Type().name) + " on '" + Name() + "' enabled with no PhysicsWorld registered; it holds nothing");
  }
}

void Joint::OnDisable() {
  // A joint enabled with no world was never added, so there is nothing to take out.
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().RemoveJoint(*this);
}

}  // namespace engine
