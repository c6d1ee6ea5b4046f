// Joints become Bullet constraints between the bodies' Bullet objects.
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {

namespace {

// Bullet takes joint limits in radians: 90 degrees becomes about 1.5708.
float Radians(float degrees) { return degrees * 3.14159265f / 180.0f; }

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Makes the constraint for one joint, or returns without one when a body is not ready. Rebuild
// calls it after the bodies are built and after DestroyJoint, so joint.state_ starts out null
// here.
void PhysicsScene::BuildJoint(Joint& joint) {
  Rigidbody* own = joint.GetSceneObject().GetComponent<Rigidbody>();
  if (!own || !own->registered_ || !own->physicsObject_) {
    LogError(std::string(joint.Type().name) + " on '" + joint.Name() +
             "' needs an enabled Rigidbody on its object; it holds nothing");
    return;
  }
  Rigidbody* other = joint.connectedBody_.Get();
  // An unset body and one that has gone both give a null pointer; the handle tells them apart.
  // Without this check a joint that lost its body would be pinned to the world instead.
  const bool wantsOther = static_cast<bool>(joint.connectedBody_.GetHandle());
  if (wantsOther && (!other || !other->registered_ || !other->physicsObject_)) {
    LogWarning(std::string(joint.Type().name) + " on '" + joint.Name() +
               "': its connected body is gone or disabled; it holds nothing");
    return;
  }
  if (other == own) {
    LogError(std::string(joint.Type().name) + " on '" + joint.Name() + "' is connected to its own body; it holds nothing");
    return;
  }
  auto* hinge = dynamic_cast<HingeJoint*>(&joint);
  auto* character = dynamic_cast<CharacterJoint*>(&joint);
  if (!hinge && !character) return;

  // The frames are taken from the Transforms once and kept, so a later rebuild uses the same rest
  // pose instead of whatever angle the bodies are at by then.
  if (!joint.framesTaken_) {
    const Transform& t = joint.GetTransform();
    glm::vec3 axis = t.TransformDirection(joint.axis_);
    // A zero axis would turn into NaN when normalized below.
    if (!Finite(axis) || glm::length(axis) < 1e-6f) {
      LogError(std::string(joint.Type().name) + " on '" + joint.Name() + "': axis is not a direction; using X");
      axis = t.Right();
    }
    axis = glm::normalize(axis);
    // Bullet turns hinges about the frame's Z and twists cone joints about its X.
    const glm::vec3 frameAxis = hinge ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::quat frame(frameAxis, axis);
    const glm::vec3 anchor = t.TransformPoint(joint.anchor_);
    const glm::quat toA = glm::inverse(t.Rotation());
    joint.frameRotationA_ = toA * frame;
    // Position and rotation are undone but not scale, so the frame stays in metres. An unrotated
    // body at (0, 1, 0) with its anchor at (0, 3, 0) stores (0, 2, 0).
    joint.framePositionA_ = toA * (anchor - t.Position());
    if (other) {
      const Transform& o = other->GetTransform();
      const glm::quat toB = glm::inverse(o.Rotation());
      joint.frameRotationB_ = toB * frame;
      joint.framePositionB_ = toB * (anchor - o.Position());
    }
    joint.framesTaken_ = true;
  }

  PhysicsObject& a = *own->physicsObject_;
  PhysicsObject* b = other ? other->physicsObject_ : nullptr;
  // The stored frames are relative to the object's origin, but Bullet measures from the centre of
  // mass. An anchor 2 up with a localOffset of 0.5 up goes in as 1.5.
  const btTransform frameA(ToBullet(joint.frameRotationA_), ToBullet(joint.framePositionA_ - a.localOffset));
  const btTransform frameB = b ? btTransform(ToBullet(joint.frameRotationB_), ToBullet(joint.framePositionB_ - b->localOffset))
                               : btTransform::getIdentity();
  btRigidBody& bodyA = *a.Body();

  auto state = std::make_unique<JointState>();
  state->bodyA = &a;
  state->bodyB = b;
  if (hinge) {
    auto constraint = b ? std::make_unique<btHingeConstraint>(bodyA, *b->Body(), frameA, frameB)
                        : std::make_unique<btHingeConstraint>(bodyA, frameA);
    // A low limit above the high one leaves the hinge free.
    if (hinge->UseLimits()) constraint->setLimit(Radians(hinge->MinAngle()), Radians(hinge->MaxAngle()));
    else constraint->setLimit(1.0f, -1.0f);
    state->constraint = std::move(constraint);
  } else {
    auto constraint = b ? std::make_unique<btConeTwistConstraint>(bodyA, *b->Body(), frameA, frameB)
                        : std::make_unique<btConeTwistConstraint>(bodyA, frameA);
    constraint->setLimit(Radians(character->Swing1Limit()), Radians(character->Swing2Limit()),
                         Radians(character->TwistLimit()));
    state->constraint = std::move(constraint);
  }
  // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
  // negation.
  world.addConstraint(state->constraint.get(), !joint.enableCollision_);
  // The joint only borrows this pointer; jointStates owns the state and its constraint.
  joint.state_ = state.get();
  jointStates.push_back(std::move(state));
}

}  // namespace engine::detail
