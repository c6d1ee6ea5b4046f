/*
 * Keeps a Bullet world in step with the engine's colliders, bodies and joints. Changes to
 * components mostly just set dirty marks; Sync then turns these into new Bullet objects through
 * Rebuild and copies moved Transforms in through SyncPoses. Step runs Sync, simulates, writes
 * dynamic poses back with WriteBack and last reports contact changes. The objects and jointStates
 * lists own the Bullet side, while components hold raw pointers into them, so DestroyObject and
 * DestroyJoint clear those pointers before the memory goes. Joints are destroyed before the bodies
 * they link and built after them.
 */
#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {

namespace {

constexpr float kDefaultGravity = -9.81f;  // metres/second², along Y

PhysicsObject* ObjectOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
}

// Bullet puts a body's origin at its centre of mass, so the offset is turned into world space and
// added. Position (1, 0, 0), a quarter turn about Y and offset (0, 0, 2) give an origin of (3, 0,
// 0).
btTransform BulletPose(glm::vec3 position, glm::quat rotation, glm::vec3 localOffset) {
  return btTransform(ToBullet(rotation), ToBullet(position + rotation * localOffset));
}

int Depth(const SceneObject& object) {
  int depth = 0;
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) ++depth;
  return depth;
}

// Solid colliders other than meshes merge into their body's shape; triggers and meshes get a
// Bullet object of their own from BuildSingle, even under a body.
bool GoesInCompound(const Collider& collider) {
  return !collider.IsTrigger() && collider.GetShape() != Collider::Shape::Mesh;
}

template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// As the filter callback this replaces Bullet's own group and mask test. Pairs refused here do not
// reach the narrow phase, so they yield neither contacts nor trigger events.
bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const PhysicsObject* a = ObjectOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const PhysicsObject* b = ObjectOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (!a || !b) return true;
  // Parts of the same body, such as its compound and a trigger attached to it, must not meet each
  // other.
  if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
  if (a->trigger || b->trigger) {
    // As in most engines, a trigger needs a body on one side to notice anything.
    if (!a->rigidbody && !b->rigidbody) return false;
  } else if (!a->dynamic && !b->dynamic) {
    return false;
  }
  return (matrix_[static_cast<size_t>(a->layer)] & Layers::Bit(b->layer)) != 0;
}

PhysicsScene::PhysicsScene() {
  matrix.fill(kAllLayers);
  world.setGravity(btVector3(0.0f, kDefaultGravity, 0.0f));
  // Static objects only change when we move them, and then we refresh them ourselves.
  world.setForceUpdateAllAabbs(false);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsScene::~PhysicsScene() {
  // Constraints refer to bodies, so they leave the world first, while both still exist.
  for (auto& state : jointStates) world.removeConstraint(state->constraint.get());
  for (auto& object : objects) world.removeCollisionObject(object->object.get());
  // Components that outlive the world must not reach back into it.
  for (Collider* c : colliders) {
    c->registered_ = false;
    c->physicsObject_ = nullptr;
  }
  for (Rigidbody* b : bodies) {
    b->registered_ = false;
    b->physicsObject_ = nullptr;
  }
  for (Joint* j : joints) {
    j->registered_ = false;
    j->state_ = nullptr;
  }
}

// Finds the nearest registered body, starting at the collider's own object. An unregistered one is
// passed over, so its colliders fall to a body higher up or become static.
Rigidbody* PhysicsScene::OwnerBody(const Collider& collider) {
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
    Rigidbody* body = t->GetSceneObject().GetComponent<Rigidbody>();
    if (body && body->registered_) return body;
  }
  return nullptr;
}

void PhysicsScene::AddCollider(Collider& collider) {
  if (collider.registered_) return;
  collider.registered_ = true;
  colliders.push_back(&collider);
  MarkDirty(collider);
}

void PhysicsScene::MarkDirty(Collider& collider) {
  if (!collider.registered_) return;
  collider.dirty_ = true;
  dirty = true;
}

// Takes the collider out at once rather than at the next Rebuild. Its pairs leave the list before
// the exits are delivered, because receivers run game code that may call back in here.
void PhysicsScene::RemoveCollider(Collider& collider) {
  if (!collider.registered_) return;
  // Build the exits while the collider still knows its body.
  std::vector<ContactEvent> exits;
  std::erase_if(pairs, [&](const ContactPair& pair) {
    if (pair.a != &collider && pair.b != &collider) return false;
    const bool announced = std::none_of(unannounced_.begin(), unannounced_.end(),
                                        [&](const ContactPair& p) { return p.SameAs(pair); });
    if (announced) exits.push_back(MakeEvent(pair, false));
    return true;
  });

  collider.registered_ = false;
  collider.dirty_ = false;
  EraseOne(colliders, &collider);
  if (PhysicsObject* object = collider.physicsObject_) {
    if (object->kind == PhysicsObject::Kind::Body) {
      // The slot is emptied, not erased: the other colliders' childIndex_ values must keep
      // matching the compound's children until the body is rebuilt.
      object->colliders[static_cast<size_t>(collider.childIndex_)] = nullptr;
      collider.physicsObject_ = nullptr;
      MarkDirty(*object->rigidbody);
    } else {
      DestroyObject(*object);
    }
  }
  Deliver(exits);
}

void PhysicsScene::AddBody(Rigidbody& body) {
  if (body.registered_) return;
  body.registered_ = true;
  bodies.push_back(&body);
  MarkDirty(body);
  // Its colliders were static or part of a body above until now.
  for (Collider* c : body.GetSceneObject().GetComponentsInChildren<Collider>()) MarkDirty(*c);
}

void PhysicsScene::MarkDirty(Rigidbody& body) {
  if (!body.registered_) return;
  body.dirty_ = true;
  dirty = true;
}

void PhysicsScene::RemoveBody(Rigidbody& body) {
  if (!body.registered_) return;
  // Cleared first so OwnerBody no longer finds this body when its colliders are placed again.
  body.registered_ = false;
  body.dirty_ = false;
  EraseOne(bodies, &body);
  // DestroyObject erases from objects, so the targets are gathered before the loop that destroys
  // them. They include triggers and meshes attached to this body.
  std::vector<PhysicsObject*> owned;
  for (auto& object : objects) {
    if (object->rigidbody == &body) owned.push_back(object.get());
  }
  for (PhysicsObject* object : owned) {
    // Its colliders stay in the world, as static ones or under a body above.
    for (Collider* c : object->colliders) {
      if (c) MarkDirty(*c);
    }
    DestroyObject(*object);
  }
  dirty = true;
}

void PhysicsScene::AddJoint(Joint& joint) {
  if (joint.registered_) return;
  joint.registered_ = true;
  joints.push_back(&joint);
  MarkDirty(joint);
}

void PhysicsScene::RemoveJoint(Joint& joint) {
  if (!joint.registered_) return;
  joint.registered_ = false;
  joint.dirty_ = false;
  EraseOne(joints, &joint);
  DestroyJoint(joint);
}

void PhysicsScene::MarkDirty(Joint& joint) {
  if (!joint.registered_) return;
  joint.dirty_ = true;
  dirty = true;
}

// Joints need no mark here: rebuilding a body passes through DestroyJointsOn, which marks them.
void PhysicsScene::MarkEverythingDirty() {
  for (Collider* c : colliders) MarkDirty(*c);
  for (Rigidbody* b : bodies) MarkDirty(*b);
}

// The matrix is kept symmetric, as the filter reads just one row. For layers 3 and 5 it changes
// bit 5 in row 3 and bit 3 in row 5.
void PhysicsScene::SetLayersCollide(int a, int b, bool collide) {
  auto set = [&](int row, int column) {
    LayerMask& mask = matrix[static_cast<size_t>(row)];
    mask = collide ? (mask | Layers::Bit(column)) : (mask & ~Layers::Bit(column));
  };
  set(a, b);
  set(b, a);
  // Pairs the broadphase already holds (or skipped) only change when it sees the objects anew.
  MarkEverythingDirty();
}

void PhysicsScene::SetGravity(glm::vec3 gravity) {
  world.setGravity(ToBullet(gravity));
  // Bullet hands a new gravity to awake bodies only, so each dynamic body is set again here. This
  // also wakes the sleeping ones and keeps gravity off where useGravity_ is false.
  for (auto& object : objects) {
    if (object->kind == PhysicsObject::Kind::Body && object->dynamic) ApplyBodySettings(*object);
  }
}

PhysicsObject& PhysicsScene::AddObject(std::unique_ptr<PhysicsObject> object) {
  objects.push_back(std::move(object));
  return *objects.back();
}

// Leaves the joint registered, so it can be built again. The constraint must be out of the world
// before erase_if frees it.
void PhysicsScene::DestroyJoint(Joint& joint) {
  JointState* state = joint.state_;
  if (!state) return;
  world.removeConstraint(state->constraint.get());
  joint.state_ = nullptr;
  std::erase_if(jointStates, [&](const auto& s) { return s.get() == state; });
}

// A constraint holds references to its bodies, so it cannot outlive either one. The joint is
// marked to be built again, in the same Rebuild if one is running.
void PhysicsScene::DestroyJointsOn(const PhysicsObject& object) {
  for (Joint* joint : joints) {
    if (joint->state_ && (joint->state_->bodyA == &object || joint->state_->bodyB == &object)) {
      DestroyJoint(*joint);
      MarkDirty(*joint);
    }
  }
}

// Takes the object out of the world, clears the pointers to it and frees it; the reference is dead
// on return. Joints go first because they refer to the body.
void PhysicsScene::DestroyObject(PhysicsObject& object) {
  DestroyJointsOn(object);
  if (btRigidBody* body = object.Body()) {
    // Kept so that a rebuilt or re-enabled body carries on as it was.
    Rigidbody& component = *object.rigidbody;
    // A kinematic body's velocity is Bullet's own estimate from its movement, so it is not saved.
    if (object.dynamic) {
      component.velocity_ = ToGlm(body->getLinearVelocity());
      component.angularVelocity_ = ToGlm(body->getAngularVelocity());
    }
    if (component.physicsObject_ == &object) component.physicsObject_ = nullptr;
    world.removeRigidBody(body);
  } else {
    world.removeCollisionObject(object.object.get());
  }
  for (Collider* c : object.colliders) {
    if (c && c->physicsObject_ == &object) c->physicsObject_ = nullptr;
  }
  EraseOne(writeBackOrder, &object);
  std::erase_if(objects, [&](const auto& o) { return o.get() == &object; });
}

// Works in phases: drop changed objects, then build bodies, single colliders and joints in that
// order. Later phases rely on earlier ones: BuildBody claims the colliders for its compound,
// BuildSingle takes what is left, and joints need finished bodies.
void PhysicsScene::Rebuild() {
  if (!dirty) return;
  dirty = false;

  // Changed colliders leave the object they were part of; a body losing or gaining one is rebuilt whole.
  for (Collider* c : std::vector<Collider*>(colliders)) {
    if (!c->dirty_) continue;
    if (PhysicsObject* object = c->physicsObject_) {
      if (object->kind == PhysicsObject::Kind::Body) MarkDirty(*object->rigidbody);
      else DestroyObject(*object);
    }
    Rigidbody* owner = OwnerBody(*c);
    if (owner && GoesInCompound(*c)) MarkDirty(*owner);
  }
  // Old bodies all go before new ones are built. A collider moving from one body to another still
  // points at its old object until then, and BuildBody would skip it.
  for (Rigidbody* body : bodies) {
    if (body->dirty_ && body->physicsObject_) DestroyObject(*body->physicsObject_);
  }
  for (Rigidbody* body : bodies) {
    if (!body->dirty_) continue;
    body->dirty_ = false;
    BuildBody(*body);
  }
  for (Collider* c : colliders) {
    if (!c->dirty_) continue;
    c->dirty_ = false;
    if (!c->physicsObject_) BuildSingle(*c, OwnerBody(*c));
  }
  for (Joint* joint : joints) {
    if (!joint->dirty_) continue;
    joint->dirty_ = false;
    DestroyJoint(*joint);
    BuildJoint(*joint);
  }
  SortWriteBack();
}

// Gathers the solid colliders this body owns into one Bullet rigid body. The component's stored
// velocity and settings are put back at the end, so a rebuild does not stop a moving body.
void PhysicsScene::BuildBody(Rigidbody& component) {
  SceneObject& owner = component.GetSceneObject();
  const Transform& transform = owner.GetTransform();
  const glm::vec3 bodyPosition = transform.Position();
  const glm::quat bodyRotation = transform.Rotation();
  const glm::quat toBody = glm::inverse(bodyRotation);

  struct Part {
    Collider* collider;
    BuiltShape shape;
    glm::vec3 position;  // in the body object's unscaled frame
    glm::quat rotation;
  };
  std::vector<Part> parts;
  for (Collider* c : owner.GetComponentsInChildren<Collider>()) {
    if (!c->registered_ || c->physicsObject_ || !GoesInCompound(*c) || OwnerBody(*c) != &component) continue;
    c->dirty_ = false;
    const Transform& t = c->GetTransform();
    const glm::vec3 scale = t.LossyScale();
    BuiltShape shape = BuildShape(*c, scale);
    if (!shape.shape) continue;
    // The centre is scaled, then rotated: with scale 2 a centre of (0, 1, 0) lies 2 metres from
    // the object's origin. toBody then brings it into the body's frame.
    const glm::vec3 world = t.Position() + t.Rotation() * (c->Center() * scale + shape.offset);
    parts.push_back({c, std::move(shape), toBody * (world - bodyPosition), toBody * t.Rotation()});
  }

  // The centre of mass sits at the middle of the colliders' volume.
  glm::vec3 centerOfMass(0.0f);
  float volume = 0.0f;
  float minExtent = std::numeric_limits<float>::max();
  for (const Part& part : parts) {
    centerOfMass += part.position * part.shape.volume;
    volume += part.shape.volume;
    minExtent = std::min(minExtent, part.shape.minExtent);
  }
  // Weighted by volume: volumes 1 and 3 at x = 0 and x = 2 give 6 / 4 = 1.5. With no volume at all
  // the object's origin is used.
  centerOfMass = volume > 0.0f ? centerOfMass / volume : glm::vec3(0.0f);

  auto object = std::make_unique<PhysicsObject>();
  object->kind = PhysicsObject::Kind::Body;
  object->rigidbody = &component;
  object->owner = &owner;
  object->layer = owner.Layer();
  object->depth = Depth(owner);
  object->dynamic = !component.isKinematic_;
  object->localOffset = centerOfMass;
  object->lastPosition = bodyPosition;
  object->lastRotation = bodyRotation;

  btCollisionShape* shape = nullptr;
  // One collider needs no compound if its shape lies at the centre of mass and is not rotated
  // against the body. The absolute value matters because q and -q are the same rotation.
  const bool single = parts.size() == 1 && glm::length(parts[0].position - centerOfMass) < 1e-5f &&
                      std::abs(parts[0].rotation.w) > 1.0f - 1e-6f;
  if (parts.empty()) {
    // A body with no collider still falls; it just touches nothing.
    BuiltShape empty;
    empty.shape = std::make_unique<btEmptyShape>();
    shape = empty.shape.get();
    object->shapes.push_back(std::move(empty));
  } else if (single) {
    shape = parts[0].shape.shape.get();
  } else {
    // Bullet's dynamic AABB tree in the compound only pays off for many children.
    object->compound = std::make_unique<btCompoundShape>(parts.size() > 8, static_cast<int>(parts.size()));
    for (const Part& part : parts) {
      object->compound->addChildShape(btTransform(ToBullet(part.rotation), ToBullet(part.position - centerOfMass)),
                                      part.shape.shape.get());
    }
    shape = object->compound.get();
  }
  // The order must match addChildShape above, as childIndex_ is the compound's child number.
  // Moving a BuiltShape moves only its owning pointer, so the raw shape pointers given to Bullet
  // stay valid.
  for (size_t i = 0; i < parts.size(); ++i) {
    parts[i].collider->physicsObject_ = object.get();
    parts[i].collider->childIndex_ = static_cast<int>(i);
    object->colliders.push_back(parts[i].collider);
    object->shapes.push_back(std::move(parts[i].shape));
  }
  object->minExtent = parts.empty() ? 0.0f : minExtent;

  const float mass = object->dynamic ? component.mass_ : 0.0f;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  // btEmptyShape cannot compute inertia. It stays zero, which Bullet takes as no turning, so
  // torque does not spin a body without colliders.
  if (object->dynamic && !parts.empty()) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = BulletPose(bodyPosition, bodyRotation, centerOfMass);
  auto body = std::make_unique<btRigidBody>(info);
  if (!object->dynamic) {
    // Without the static flag Bullet counts the body as moving and derives its velocity each step.
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
  }
  body->setUserPointer(object.get());
  btRigidBody* raw = body.get();
  object->object = std::move(body);
  component.physicsObject_ = object.get();
  PhysicsObject& added = AddObject(std::move(object));
  world.addRigidBody(raw);
  // This must follow addRigidBody, which gives a dynamic body the world's gravity even when
  // useGravity_ is false. It also sets the factors read just below.
  ApplyBodySettings(added);
  if (added.dynamic) {
    // The factors are 0 on frozen axes: with Y frozen, a stored (3, 4, 0) starts as (3, 0, 0).
    raw->setLinearVelocity(ToBullet(component.velocity_) * raw->getLinearFactor());
    raw->setAngularVelocity(ToBullet(component.angularVelocity_) * raw->getAngularFactor());
  }
}

// Makes a separate Bullet object for a trigger, a mesh or a collider with no body. With an owner
// it is Attached, otherwise Static; both are placed from the collider's own Transform.
void PhysicsScene::BuildSingle(Collider& collider, Rigidbody* owner) {
  if (owner && collider.GetShape() == Collider::Shape::Mesh && !owner->isKinematic_ && !collider.IsTrigger()) {
    LogError("MeshCollider on '" + collider.Name() +
             "' is under a dynamic Rigidbody; a mesh can only be static or kinematic, so it is left out");
    return;
  }
  const Transform& t = collider.GetTransform();
  const glm::vec3 scale = t.LossyScale();
  BuiltShape shape = BuildShape(collider, scale);
  if (!shape.shape) return;

  auto object = std::make_unique<PhysicsObject>();
  object->kind = owner ? PhysicsObject::Kind::Attached : PhysicsObject::Kind::Static;
  object->rigidbody = owner;
  object->owner = &collider.GetSceneObject();
  object->layer = object->owner->Layer();
  object->depth = Depth(*object->owner);
  object->trigger = collider.IsTrigger();
  object->localOffset = collider.Center() * scale + shape.offset;
  object->lastPosition = t.Position();
  object->lastRotation = t.Rotation();
  object->colliders.push_back(&collider);

  auto bullet = std::make_unique<btCollisionObject>();
  bullet->setCollisionShape(shape.shape.get());
  bullet->setWorldTransform(BulletPose(object->lastPosition, object->lastRotation, object->localOffset));
  int flags = bullet->getCollisionFlags();
  // Contacts are still found for a trigger, but they push nothing.
  if (object->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (owner) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    bullet->setActivationState(DISABLE_DEACTIVATION);
  } else {
    // Static objects never wake anything by themselves, as Bullet's own static bodies.
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    bullet->setActivationState(ISLAND_SLEEPING);
  }
  bullet->setCollisionFlags(flags);
  bullet->setUserPointer(object.get());
  object->shapes.push_back(std::move(shape));
  btCollisionObject* raw = bullet.get();
  object->object = std::move(bullet);
  collider.physicsObject_ = object.get();
  collider.childIndex_ = 0;
  AddObject(std::move(object));
  world.addCollisionObject(raw);
}

void PhysicsScene::ApplyDamping(PhysicsObject& object) const {
  btRigidBody* body = object.Body();
  if (!body) return;
  const Rigidbody& component = *object.rigidbody;
  // Bullet scales velocity by (1 - d)^dt; pick d so that matches v / (1 + drag · dt).
  auto damping = [&](float drag) {
    if (drag <= 0.0f) return 0.0f;
    // For drag 1 and a step of 0.02, perStep is 1 / 1.02 = 0.9804; raised to the 50th it is
    // 0.3715, so d is 0.6285. Over one step Bullet then applies 0.3715^0.02 = 0.9804 again.
    const float perStep = 1.0f / (1.0f + drag * stepSeconds);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / stepSeconds), 0.0f, 1.0f);
  };
  body->setDamping(damping(component.drag_), damping(component.angularDrag_));
}

void PhysicsScene::ApplyBodySettings(PhysicsObject& object) const {
  btRigidBody* body = object.Body();
  if (!body) return;
  const Rigidbody& component = *object.rigidbody;
  if (object.dynamic && component.useGravity_) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(world.getGravity());
  } else {
    // The flag keeps Bullet's world from handing its gravity to the body later; a zero gravity
    // alone would be overwritten.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }
  const uint32_t frozen = component.constraints_;
  auto free = [&](uint32_t bit) { return (frozen & bit) ? 0.0f : 1.0f; };
  body->setLinearFactor(btVector3(free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ)));
  body->setAngularFactor(btVector3(free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ)));
  body->setSleepingThresholds(component.sleepThreshold_, component.sleepThreshold_);
  if (component.collisionDetection_ == CollisionDetection::Continuous && object.minExtent > 0.0f) {
    // Swept once the body moves more than half its thinnest size in a step.
    body->setCcdMotionThreshold(object.minExtent * 0.5f);
    body->setCcdSweptSphereRadius(object.minExtent * 0.5f);
  } else {
    body->setCcdMotionThreshold(0.0f);
    body->setCcdSweptSphereRadius(0.0f);
  }
  ApplyDamping(object);
  if (object.dynamic) body->activate(true);
}

void PhysicsScene::SortWriteBack() {
  writeBackOrder.clear();
  for (auto& object : objects) {
    if (object->kind == PhysicsObject::Kind::Body && object->dynamic) writeBackOrder.push_back(object.get());
  }
  std::stable_sort(writeBackOrder.begin(), writeBackOrder.end(),
                   [](const PhysicsObject* a, const PhysicsObject* b) { return a->depth < b->depth; });
}

// Runs before each step and query. Rebuild comes before SyncPoses, so poses are not written to
// objects about to be replaced; new ones already hold the current pose.
void PhysicsScene::Sync() {
  // A layer change needs the broadphase to see the object anew.
  for (auto& object : objects) {
    if (object->owner->Layer() == object->layer) continue;
    if (object->kind == PhysicsObject::Kind::Body) MarkDirty(*object->rigidbody);
    for (Collider* c : object->colliders) {
      if (c) MarkDirty(*c);
    }
  }
  Rebuild();
  SyncPoses();
}

void PhysicsScene::SyncPoses() {
  if (syncedPoseChanges == Transform::PoseChanges()) return;
  syncedPoseChanges = Transform::PoseChanges();
  for (auto& object : objects) {
    const Transform& t = object->owner->GetTransform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    if (position == object->lastPosition && rotation == object->lastRotation) continue;
    object->lastPosition = position;
    object->lastRotation = rotation;
    const btTransform pose = BulletPose(position, rotation, object->localOffset);
    // For a kinematic body the interpolation transform stays at the old pose, and Bullet derives
    // the body's velocity from the difference.
    object->object->setWorldTransform(pose);
    if (btRigidBody* body = object->Body(); body && object->dynamic) {
      // The game moved a dynamic body: a teleport, velocity kept.
      body->setInterpolationWorldTransform(pose);
      body->activate(true);
    }
    // Needed because the constructor turned off automatic bounds updates for idle objects; without
    // it queries and contacts would use the old place.
    world.updateSingleAabb(object->object.get());
  }
}

void PhysicsScene::Step(float seconds) {
  Sync();
  // Damping was worked out for the old step length, so it must be redone when that changes.
  if (seconds != stepSeconds) {
    stepSeconds = seconds;
    for (PhysicsObject* object : writeBackOrder) ApplyDamping(*object);
  }
  // Contact events report the speed before impact; after the step the solver has already changed
  // it.
  for (PhysicsObject* object : writeBackOrder) object->preStepVelocity = ToGlm(object->Body()->getLinearVelocity());
  // No sub-steps: the engine's fixed step is the physics step.
  world.stepSimulation(seconds, 0, seconds);
  ++steps;
  // Receivers run in UpdateContacts, so Transforms must hold the new poses by then.
  WriteBack();
  UpdateContacts();
}

void PhysicsScene::WriteBack() {
  // Parents first: a child's world pose is only right once its parent is placed.
  for (PhysicsObject* object : writeBackOrder) {
    const btRigidBody* body = object->Body();
    const bool active = body->isActive();
    // awake still holds the state from the last write, so a body that just fell asleep is written
    // one final time and then left alone.
    if (!active && !object->awake) continue;
    const btTransform& pose = body->getWorldTransform();
    const glm::quat rotation = ToGlm(pose.getRotation());
    Transform& t = object->owner->GetTransform();
    t.SetRotation(rotation);
    // Takes the centre of mass offset off again, the reverse of BulletPose. The new rotation is
    // used, since the offset turns with the body.
    t.SetPosition(ToGlm(pose.getOrigin()) - rotation * object->localOffset);
  }
  // Read back after all are placed, so the next sync sees no change where there was none.
  for (PhysicsObject* object : writeBackOrder) {
    const bool active = object->Body()->isActive();
    if (!active && !object->awake) continue;
    object->awake = active;
    const Transform& t = object->owner->GetTransform();
    object->lastPosition = t.Position();
    object->lastRotation = t.Rotation();
  }
}

}  // namespace engine::detail
