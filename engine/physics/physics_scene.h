#pragma once
// The Bullet side of the PhysicsWorld, shared by the module's .cpp files only.
// Game code never sees this header.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collision.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/layers.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBullet(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Sizes below this are raised to it: Bullet misbehaves on flat or empty shapes.
inline constexpr float kMinExtent = 0.001f;  // metres

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;  // null when the collider cannot be built
  std::unique_ptr<btTriangleMesh> mesh;     // the triangles a mesh shape reads
  glm::vec3 offset{0.0f};  // shape origin in the collider's scaled local space
  float volume = 0.0f;     // m³, weighs the body's centre of mass
  float minExtent = 0.0f;  // smallest half size, metres, for the continuous sweep
};

// Logs what is wrong with the authored fields and falls back where it can.
BuiltShape BuildShape(const Collider& collider, glm::vec3 scale);

// One Bullet collision object and the colliders behind it.
struct PhysicsObject {
  enum class Kind {
    Body,      // a Rigidbody's solid colliders in one btRigidBody
    Static,    // a collider with no body above it
    Attached,  // a trigger or mesh under a body, following its own Transform
  };
  Kind kind = Kind::Static;
  Rigidbody* rigidbody = nullptr;    // the body, for Body and Attached
  SceneObject* owner = nullptr;      // whose Transform places the object
  std::vector<Collider*> colliders;  // by compound child index; null once removed
  std::vector<BuiltShape> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Body
  glm::vec3 localOffset{0.0f};  // Bullet origin in the owner's unscaled frame
  glm::vec3 lastPosition{0.0f};  // owner pose last synced both ways
  glm::quat lastRotation{1, 0, 0, 0};
  glm::vec3 preStepVelocity{0.0f};
  int layer = 0;
  float minExtent = 0.0f;  // metres, thinnest half size of a body's shapes
  int depth = 0;  // in the hierarchy, so parents are written back before children
  bool trigger = false;
  bool dynamic = false;
  bool awake = true;  // as of the last write-back, so the step that puts it to sleep is still written

  btRigidBody* Body() const { return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
  Collider* ColliderAt(int index) const {
    if (colliders.size() == 1) return colliders[0];
    return index >= 0 && index < static_cast<int>(colliders.size()) ? colliders[static_cast<size_t>(index)] : nullptr;
  }
};

struct JointState {
  std::unique_ptr<btTypedConstraint> constraint;
  PhysicsObject* bodyA = nullptr;
  PhysicsObject* bodyB = nullptr;
};

struct ContactPair {
  Collider* a = nullptr;  // a < b
  Collider* b = nullptr;
  bool trigger = false;
  const btPersistentManifold* manifold = nullptr;  // this step's, read before anyone is notified
  bool operator<(const ContactPair& other) const { return a != other.a ? a < other.a : b < other.b; }
  bool SameAs(const ContactPair& other) const { return a == other.a && b == other.b; }
};

struct ContactEvent {
  bool enter = false;
  bool trigger = false;
  Collider* a = nullptr;
  Collider* b = nullptr;
  Collision forA;  // what a is told about b
  Collision forB;
};

class LayerFilter final : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const std::array<LayerMask, Layers::Count>& matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const std::array<LayerMask, Layers::Count>& matrix_;
};

struct PhysicsScene {
  PhysicsScene();
  ~PhysicsScene();

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void MarkDirty(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void MarkDirty(Rigidbody& body);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void MarkDirty(Joint& joint);

  // Rebuilds what changed, then moves static and kinematic objects to their Transforms.
  void Sync();
  void Rebuild();
  void Step(float seconds);

  bool RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers,
               bool all, std::vector<RaycastHit>& hits);
  std::vector<Collider*> Overlap(btCollisionShape& shape, glm::vec3 center, glm::quat rotation, LayerMask mask,
                                 QueryTriggers triggers);

  void ApplyDamping(PhysicsObject& object) const;
  void ApplyBodySettings(PhysicsObject& object) const;
  void SetLayersCollide(int a, int b, bool collide);
  void SetGravity(glm::vec3 gravity);

  // The first enabled body on or above the collider's object, if any.
  static Rigidbody* OwnerBody(const Collider& collider);

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::array<LayerMask, Layers::Count> matrix;
  LayerFilter filter{matrix};

  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<Joint*> joints;
  std::vector<std::unique_ptr<PhysicsObject>> objects;
  std::vector<PhysicsObject*> writeBackOrder;  // dynamic bodies, parents first
  std::vector<std::unique_ptr<JointState>> jointStates;
  std::vector<ContactPair> pairs;  // touching after the last step, sorted
  float stepSeconds = 1.0f / 50.0f;  // the last step's length, for damping
  int64_t steps = 0;
  bool dirty = false;

 private:
  PhysicsObject& AddObject(std::unique_ptr<PhysicsObject> object);
  void DestroyObject(PhysicsObject& object);
  void DestroyJointsOn(const PhysicsObject& object);
  void DestroyJoint(Joint& joint);
  void BuildBody(Rigidbody& body);
  void BuildSingle(Collider& collider, Rigidbody* owner);
  void BuildJoint(Joint& joint);
  void SortWriteBack();
  void SyncPoses();
  uint64_t syncedPoseChanges = ~uint64_t{0};  // Transform::PoseChanges() at the last sync
  void WriteBack();
  void UpdateContacts();
  void Deliver(std::vector<ContactEvent>& events);
  ContactEvent MakeEvent(const ContactPair& pair, bool enter) const;
  glm::vec3 ContactVelocity(const Collider& collider) const;
  void MarkEverythingDirty();

  std::vector<ContactPair> scratchPairs_;
  std::vector<ContactPair> unannounced_;  // entered this step, enter not delivered yet; sorted
};

}  // namespace engine::detail
