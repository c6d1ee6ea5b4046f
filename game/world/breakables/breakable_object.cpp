/*
 * Turns an intact object into flying pieces once. Collisions, trigger entries and pointer presses
 * each apply their own filter and then meet in Break, which removes the intact model with its
 * collider and body and hands over to Shatter. Shatter spawns the broken version, pushes its
 * pieces, plays the feedback and schedules the clean-up through DelayManager. The later steps look
 * the pieces up again through Pieces, and their timers are owned by this component, so they lapse
 * if it goes first.
 */
#include "world/breakables/breakable_object.h"

#include <glm/glm.hpp>

#include "core/delay_manager.h"
#include "core/utils/layer_utills.h"
#include "core/utils/list_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(BreakableObject, engine::Component)

namespace {

// Each axis is drawn on its own from -range to range, so the result fills a cube: with a range of
// 350 its length can reach about 606 at a corner.
glm::vec3 RandomVector(float range) {
  engine::Random& random = engine::Random::Shared();
  return {random.Range(-range, range), random.Range(-range, range), random.Range(-range, range)};
}

// Once after `seconds` of scaled time, skipped if the object is gone by then.
void After(float seconds, const engine::Component& owner, DelayManager::Callback callback) {
  DelayManager::Instance().ExecuteInTime(seconds, std::move(callback), &owner);
}

}  // namespace

void BreakableObject::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("fragments", fragments);
  v.Field("waitForRemoveCollider", waitForRemoveCollider);
  v.Field("waitForRemoveRigid", waitForRemoveRigid);
  v.Field("waitForDestroy", waitForDestroy);
  v.Field("explosiveForce", explosiveForce);
  v.Field("durability", durability);
  v.Field("breakParticles", breakParticles);
  v.Field("mouseClickDestroy", mouseClickDestroy);
  v.Field("breakSounds", breakSounds);
  v.Field("breakImpact", breakImpact);
  v.Field("ignoredCollisionLayers", ignoredCollisionLayers);
  v.Field("ignoredTriggerLayers", ignoredTriggerLayers);
}

// The pointer is listened to only if mouseClickDestroy is already on here; switching it on later
// has no effect.
void BreakableObject::Start() {
  breakableCollider = GetSceneObject().GetComponent<engine::Collider>();
  if (!mouseClickDestroy) return;
  if (auto* input = engine::Engine::Current().GetService<engine::Input>()) {
    pointerListener = input->OnPointer.Add([this](const engine::PointerEvent& pointer) { OnPointer(pointer); }, this);
  }
}

// An id of 0 means nothing was registered. The input service is looked up again because it may be
// gone by now.
void BreakableObject::OnDestroy() {
  if (pointerListener == 0) return;
  if (auto* input = engine::Engine::Current().GetService<engine::Input>()) input->OnPointer.Remove(pointerListener);
  pointerListener = 0;
}

void BreakableObject::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider) return;
  if (LayerUtills::Contains(ignoredCollisionLayers, collision.collider->GetSceneObject().Layer())) return;
  // The comparison is strict: with a durability of 5, a hit at exactly 5 leaves the object whole
  // and one at 5.1 breaks it.
  if (glm::length(collision.relativeVelocity) > durability) Break();
}

void BreakableObject::OnTriggerEnter(engine::Collider& other) {
  if (LayerUtills::Contains(ignoredTriggerLayers, other.GetSceneObject().Layer())) return;
  engine::Collider* own = breakableCollider.Get();
  // Without this check, a trigger volume touching a solid object would break it too.
  if (own && own->IsTrigger()) Break();
}

// Casts a ray from the main camera through the pressed point, as far as the far clip plane, and
// breaks the object if the ray hits it or one of its descendants.
void BreakableObject::OnPointer(const engine::PointerEvent& pointer) {
  if (pointer.phase != engine::PointerPhase::Down || broken) return;
  engine::Camera* camera = engine::Camera::Main();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  if (!camera || !physics) return;
  const engine::Ray ray = camera->ScreenPointToRay(pointer.position);
  engine::RaycastHit hit;
  if (!physics->RayCast(ray.origin, ray.direction, &hit, camera->FarClipPlane())) return;
  const engine::Transform& touched = hit.collider->GetTransform();
  if (&touched == &GetTransform() || touched.IsChildOf(GetTransform())) Break();
}

// The intact child serves as the guard: when it is missing, or its destruction is already
// requested, nothing happens. Several contacts before the child is really removed therefore break
// the object once.
void BreakableObject::Break() {
  engine::Transform* intact = GetTransform().Find(kIntactChildName);
  if (!intact || intact->GetSceneObject().IsDestroyRequested()) return;
  engine::Destroy(intact->GetSceneObject());
  if (engine::Collider* own = breakableCollider.Get()) engine::Destroy(*own);
  if (auto* body = GetSceneObject().GetComponent<engine::Rigidbody>()) engine::Destroy(*body);
  Shatter();
}

// With no fragments template the particles, sound and haptics still play and the timers still run,
// but Pieces is empty, so the steps that work on pieces do nothing.
void BreakableObject::Shatter() {
  if (broken) return;
  broken = true;
  SpawnBreakParticles();
  if (fragments) {
    engine::SceneObject& brokenVersion = engine::Instantiate(*fragments, &GetTransform());
    fragmentd = &brokenVersion;
    engine::Transform* pieces = brokenVersion.GetTransform().Find(kFragmentsChildName);
    frags = pieces ? &pieces->GetSceneObject() : nullptr;
  }
  for (engine::SceneObject* piece : Pieces()) {
    auto* body = piece->GetComponent<engine::Rigidbody>();
    // A piece without a rigidbody stays where the template put it.
    if (!body) continue;
    body->AddForce(RandomVector(explosiveForce));
    body->AddTorque(RandomVector(explosiveForce));
  }
  if (std::optional<std::string> sound = ListUtills::GetRandomElement(breakSounds)) {
    SoundManager::Instance().PlaySxf(*sound);
  }
  if (auto* haptics = engine::Engine::Current().GetService<engine::Haptics>()) haptics->Impact(breakImpact);
  if (waitForRemoveCollider > 0.0f) After(waitForRemoveCollider, *this, [this] { RemoveColliders(); });
  // Equal times need no freeze, as the pieces are removed at that same moment. With the defaults
  // the colliders go off at 1 s and everything is destroyed at 2 s, so the freeze due at 10 s
  // never runs; it matters when waitForDestroy is longer, or is zero or less.
  if (waitForRemoveRigid > 0.0f && waitForRemoveRigid != waitForDestroy) {
    After(waitForRemoveRigid, *this, [this] { FreezeBodies(); });
  }
  if (waitForDestroy > 0.0f) {
    After(waitForDestroy, *this, [this] {
      if (engine::SceneObject* version = fragmentd.Get()) engine::Destroy(*version);
      engine::Destroy(GetSceneObject());
    });
  } else {
    After(1.0f, *this, [this] {
      if (engine::SceneObject* version = fragmentd.Get()) version->GetTransform().SetParent(&GetTransform(), true);
    });
  }
}

void BreakableObject::SpawnBreakParticles() {
  if (!breakParticles) return;
  // The burst gets no parent, so it is not destroyed along with this object; position and rotation
  // are copied over instead. It lives for the particle system's duration, or goes at once if it
  // has none.
  engine::SceneObject& burst = engine::Instantiate(*breakParticles);
  burst.GetTransform().SetPosition(GetTransform().Position());
  burst.GetTransform().SetRotation(GetTransform().Rotation());
  auto* particles = burst.GetComponentInChildren<engine::ParticleSystem>(true);
  engine::Destroy(burst, particles ? particles->Duration() : 0.0f);
}

// Only direct children of the "fragments" holder count as pieces. The list is built anew on each
// call, so its raw pointers should not be kept across frames.
std::vector<engine::SceneObject*> BreakableObject::Pieces() const {
  std::vector<engine::SceneObject*> pieces;
  if (engine::SceneObject* holder = frags.Get()) {
    for (engine::Transform* child : holder->GetTransform().Children()) pieces.push_back(&child->GetSceneObject());
  }
  return pieces;
}

void BreakableObject::RemoveColliders() {
  for (engine::SceneObject* piece : Pieces()) {
    for (engine::Collider* collider : piece->GetComponents<engine::Collider>()) collider->SetEnabled(false);
  }
}

void BreakableObject::FreezeBodies() {
  for (engine::SceneObject* piece : Pieces()) {
    // A kinematic body is no longer moved by forces or gravity, so each piece stops where it is.
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  }
}
