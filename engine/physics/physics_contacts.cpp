// Contact tracking: which collider pairs touch after each step, and the enter
// and exit notifications when that changes.
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {

namespace {

// Bullet keeps points a little apart as touching; past a centimetre they are not.
constexpr float kTouchDistance = 0.01f;  // metres

PhysicsObject* ObjectOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
}

// Every component on the collider's object and, for a compound, on its body's
// object. Objects going away hear nothing more.
template <class Call>
void Notify(Collider& self, Rigidbody* body, Call call) {
  SceneObject* own = &self.GetSceneObject();
  SceneObject* bodyObject = body ? &body->GetSceneObject() : nullptr;
  for (SceneObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
    if (!object || !object->ActiveInHierarchy() || object->IsDestroyRequested()) continue;
    for (Component* component : object->GetComponents<Component>()) {
      if (!component->IsDestroyRequested()) call(*component);
    }
  }
}

}  // namespace

glm::vec3 PhysicsScene::ContactVelocity(const Collider& collider) const {
  const PhysicsObject* object = collider.physicsObject_;
  if (object && object->kind == PhysicsObject::Kind::Attached) object = object->rigidbody->physicsObject_;
  if (!object || !object->Body()) return glm::vec3(0.0f);
  return object->dynamic ? object->preStepVelocity : ToGlm(object->Body()->getLinearVelocity());
}

ContactEvent PhysicsScene::MakeEvent(const ContactPair& pair, bool enter) const {
  ContactEvent event;
  event.enter = enter;
  event.trigger = pair.trigger;
  event.a = pair.a;
  event.b = pair.b;
  event.forA.collider = pair.b;
  event.forA.rigidbody = pair.b->AttachedRigidbody();
  event.forB.collider = pair.a;
  event.forB.rigidbody = pair.a->AttachedRigidbody();
  if (pair.trigger) return event;

  const glm::vec3 va = ContactVelocity(*pair.a), vb = ContactVelocity(*pair.b);
  event.forA.relativeVelocity = vb - va;
  event.forB.relativeVelocity = va - vb;
  if (!enter || !pair.manifold) return event;
  const btPersistentManifold& manifold = *pair.manifold;
  const bool aIsBody0 = ObjectOf(manifold.getBody0()) == pair.a->physicsObject_;
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    const btManifoldPoint& point = manifold.getContactPoint(i);
    if (point.getDistance() > kTouchDistance) continue;
    const glm::vec3 at = (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
    const glm::vec3 towardsBody0 = ToGlm(point.m_normalWorldOnB);
    const ContactPoint forBody0{at, towardsBody0, point.getDistance()};
    const ContactPoint forBody1{at, -towardsBody0, point.getDistance()};
    event.forA.contacts.push_back(aIsBody0 ? forBody0 : forBody1);
    event.forB.contacts.push_back(aIsBody0 ? forBody1 : forBody0);
  }
  return event;
}

void PhysicsScene::UpdateContacts() {
  std::vector<ContactPair>& now = scratchPairs_;
  now.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const PhysicsObject* a = ObjectOf(manifold->getBody0());
    const PhysicsObject* b = ObjectOf(manifold->getBody1());
    if (!a || !b) continue;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& point = manifold->getContactPoint(k);
      if (point.getDistance() > kTouchDistance) continue;
      Collider* ca = a->ColliderAt(point.m_index0);
      Collider* cb = b->ColliderAt(point.m_index1);
      if (!ca || !cb) break;
      if (cb < ca) std::swap(ca, cb);
      now.push_back({ca, cb, ca->IsTrigger() || cb->IsTrigger(), manifold});
      break;  // a manifold holds one pair of shapes
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.SameAs(y); }), now.end());

  // Everything is worked out before the first receiver runs: receivers may
  // change the world, and the manifolds with it.
  std::vector<ContactEvent> events;
  auto older = pairs.begin();
  auto newer = now.begin();
  while (older != pairs.end() || newer != now.end()) {
    if (newer == now.end() || (older != pairs.end() && *older < *newer)) {
      events.push_back(MakeEvent(*older++, false));
    } else if (older == pairs.end() || *newer < *older) {
      events.push_back(MakeEvent(*newer++, true));
    } else {
      ++older;
      ++newer;
    }
  }
  // Exits first, so a receiver never sees one collider inside two states at once.
  std::stable_partition(events.begin(), events.end(), [](const ContactEvent& e) { return !e.enter; });
  pairs.swap(now);
  Deliver(events);
}

void PhysicsScene::Deliver(std::vector<ContactEvent>& events) {
  auto stillTouching = [&](const ContactEvent& e) {
    const ContactPair key{e.a, e.b, false, nullptr};
    return std::binary_search(pairs.begin(), pairs.end(), key);
  };
  // Pairs whose enter is still to come: taken out before it, they get no exit either.
  const size_t outer = unannounced_.size();
  for (const ContactEvent& e : events) {
    if (e.enter) unannounced_.push_back({e.a, e.b, e.trigger, nullptr});
  }
  std::sort(unannounced_.begin() + static_cast<long>(outer), unannounced_.end());
  auto announce = [&](const ContactEvent& e) {
    auto it = std::lower_bound(unannounced_.begin() + static_cast<long>(outer), unannounced_.end(),
                               ContactPair{e.a, e.b, false, nullptr});
    if (it != unannounced_.end() && it->SameAs(ContactPair{e.a, e.b, false, nullptr})) unannounced_.erase(it);
  };
  for (ContactEvent& e : events) {
    // A receiver may have taken one of the two out since.
    if (e.enter && !stillTouching(e)) continue;
    if (e.enter) announce(e);
    Notify(*e.a, e.forB.rigidbody, [&](Component& c) {
      if (e.trigger) e.enter ? c.OnTriggerEnter(*e.b) : c.OnTriggerExit(*e.b);
      else e.enter ? c.OnCollisionEnter(e.forA) : c.OnCollisionExit(e.forA);
    });
    if (e.enter && !stillTouching(e)) continue;
    Notify(*e.b, e.forA.rigidbody, [&](Component& c) {
      if (e.trigger) e.enter ? c.OnTriggerEnter(*e.a) : c.OnTriggerExit(*e.a);
      else e.enter ? c.OnCollisionEnter(e.forB) : c.OnCollisionExit(e.forB);
    });
  }
  unannounced_.resize(outer);
}

}  // namespace engine::detail
