// Ray casts and overlap tests against the Bullet world.
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"

namespace engine::detail {

namespace {

// Bullet needs a finite ray; nothing in a level is this far.
constexpr float kLongestRay = 100000.0f;  // metres

const PhysicsObject* ObjectOf(const btCollisionObject* object) {
  return object ? static_cast<const PhysicsObject*>(object->getUserPointer()) : nullptr;
}

// Both collectors ask this before any exact shape test. A collider inside a compound is matched by
// its body's layer, as the object carries just one.
bool Wanted(const PhysicsObject* object, LayerMask mask, QueryTriggers triggers) {
  if (!object) return false;
  if (object->trigger && triggers == QueryTriggers::Ignore) return false;
  return (mask & Layers::Bit(object->layer)) != 0;
}

// Turns Bullet's ray hits into RaycastHit values, either the nearest one or all of them. The value
// returned from addSingleResult tells Bullet how much of the ray is still of interest.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(glm::vec3 from, glm::vec3 direction, float length, LayerMask mask, QueryTriggers triggers, bool all)
      : from_(from), direction_(direction), length_(length), mask_(mask), triggers_(triggers), all_(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wanted(ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask_, triggers_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const PhysicsObject* object = ObjectOf(result.m_collisionObject);
    // A compound reports the child it hit as the triangle index.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    Collider* collider = object ? object->ColliderAt(child) : nullptr;
    // A hit with no collider is passed over without shortening the ray.
    if (!collider) return m_closestHitFraction;
    const float fraction = result.m_hitFraction;
    btVector3 normal = result.m_hitNormalLocal;
    // The normal may come in the object's own space; a direction needs only the rotation part.
    if (!normalInWorldSpace) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
    RaycastHit hit;
    hit.collider = collider;
    // The fraction runs from 0 to 1 along the ray: 0.2 of a 50 metre ray is 10 metres. This is a
    // true distance only when the direction has unit length.
    hit.distance = fraction * length_;
    hit.point = from_ + direction_ * hit.distance;
    hit.normal = glm::normalize(ToGlm(normal));
    m_collisionObject = result.m_collisionObject;
    if (all_) {
      hits.push_back(hit);
      return m_closestHitFraction;  // keep the whole ray
    }
    if (hits.empty()) hits.push_back(hit);
    else hits[0] = hit;
    // Bullet then ignores hits farther than this one, so whatever replaces hits[0] later is
    // nearer.
    m_closestHitFraction = fraction;
    return fraction;
  }

  std::vector<RaycastHit> hits;

 private:
  glm::vec3 from_, direction_;
  float length_;
  LayerMask mask_;
  QueryTriggers triggers_;
  bool all_;
};

// Gathers the colliders Bullet reports against a query object, each listed once however many
// contact points it has.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& query, LayerMask mask, QueryTriggers triggers)
      : query_(query), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wanted(ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask_, triggers_);
  }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // Bullet may pass the pair in either order, so the query is found by address and the other
    // side's object and child index are used.
    const bool queryFirst = wrap0->getCollisionObject() == &query_;
    const btCollisionObject* other = queryFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    const PhysicsObject* object = ObjectOf(other);
    Collider* collider = object ? object->ColliderAt(queryFirst ? index1 : index0) : nullptr;
    if (collider && std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
    return 0.0f;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject& query_;
  LayerMask mask_;
  QueryTriggers triggers_;
};

}  // namespace

// Returns false and leaves hits as it was when the length is zero, negative or NaN; otherwise hits
// is replaced, nearest first.
bool PhysicsScene::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers, bool all, std::vector<RaycastHit>& hits) {
  // Brings changed components and moved Transforms in first, so a query between steps sees them.
  Sync();
  const float length = std::min(maxDistance, kLongestRay);
  if (!(length > 0.0f)) return false;
  const glm::vec3 to = origin + direction * length;
  RayCollector collector(origin, direction, length, mask, triggers, all);
  world.rayTest(ToBullet(origin), ToBullet(to), collector);
  std::sort(collector.hits.begin(), collector.hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  hits = std::move(collector.hits);
  return !hits.empty();
}

std::vector<Collider*> PhysicsScene::Overlap(btCollisionShape& shape, glm::vec3 center, glm::quat rotation,
                                             LayerMask mask, QueryTriggers triggers) {
  Sync();
  // A temporary object that is not added to the world; it has no user pointer and borrows the
  // caller's shape for the length of the call.
  btCollisionObject query;
  query.setCollisionShape(&shape);
  query.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(center)));
  OverlapCollector collector(query, mask, triggers);
  world.contactTest(&query, collector);
  // found is a member, so without the move it would be copied.
  return std::move(collector.found);
}

}  // namespace engine::detail
