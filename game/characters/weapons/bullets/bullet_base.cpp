/*
 * Detects hits in three ways, by a look-ahead ray each frame, by collisions and by triggers, and
 * brings them all to TryDamage, which deals the damage and decides whether the bullet ends. Once
 * destruction is requested, later hits are ignored. Bullets that fly call this Update first, check
 * for that request, and only then Move.
 */
#include "characters/weapons/bullets/bullet_base.h"

#include "characters/health/i_damaged_object.h"
#include "core/utils/effects_utils.h"
#include "core/utils/layer_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "presentation/effects/effect_spawner.h"

ENGINE_DEFINE_TYPE(BulletBase, engine::Component)

void BulletBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_speed", _speed);
  v.Field("_damageInfo", _damageInfo);
  v.Field("_raycastDistance", _raycastDistance);
  v.Field("_canDamageByTrigger", _canDamageByTrigger);
  v.Field("_destroyEffect", _destroyEffect);
}

void BulletBase::Update() {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  if (!physics || GetSceneObject().IsDestroyRequested()) return;
  // Built on the first use and shared by later calls, which works because the layer names are
  // constants.
  static const engine::LayerMask mask =
      LayerUtills::GetLayerMask({std::string_view(kTargetLayers[0]), std::string_view(kTargetLayers[1])});
  const engine::Transform& transform = GetTransform();
  engine::RaycastHit hit;
  // Trigger volumes on a character's layer (a blade's reach) are not its body.
  if (physics->RayCast(transform.Position(), transform.Forward(), &hit, _raycastDistance, mask,
                       engine::QueryTriggers::Ignore)) {
    TryDamage(hit.collider->GetSceneObject(), true);
  }
}

void BulletBase::Move(glm::vec3 direction, float distance) {
  auto* body = GetSceneObject().GetComponent<engine::Rigidbody>();
  if (body && !body->IsKinematic()) {
    const float deltaTime = engine::Engine::Current().GetTime().DeltaTime();
    // The distance already contains the frame time, so dividing it out restores the speed: 20 over
    // 0.02 s is 0.4, and 0.4 / 0.02 is 20 again. A frame time of 0 gives zero velocity instead of
    // a division by zero.
    body->SetVelocity(deltaTime > 0.0f ? direction * (distance / deltaTime) : glm::vec3(0.0f));
    return;
  }
  GetTransform().Translate(direction * distance);
}

void BulletBase::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) TryDamage(collision.collider->GetSceneObject(), true);
}

void BulletBase::OnTriggerEnter(engine::Collider& other) {
  if (_canDamageByTrigger) TryDamage(other.GetSceneObject(), false);
}

void BulletBase::TryDamage(engine::SceneObject& damagedObject, bool shouldTryDestroy) {
  // Once on its way out it damages nothing more (a ray hit and a contact in one frame).
  if (GetSceneObject().IsDestroyRequested()) return;
  // Bullets pass each other: a buckshot's pellets start in one point.
  if (damagedObject.GetComponent<BulletBase>()) return;
  if (auto* damaged = damagedObject.GetComponent<IDamagedObject>()) {
    const glm::vec3 forward = GetTransform().Forward();
    // Refreshed at each hit, so the damaged object gets the heading the bullet has now. A zero
    // forward is passed on as it is, since normalizing it would give NaN.
    _damageInfo.ForceDirection = glm::length(forward) > 0.0f ? glm::normalize(forward) : forward;
    damaged->TryDamage(_damageInfo);
    // Overrides a false from the trigger path: touching a damageable object counts as a hit
    // whatever that object does with the damage.
    shouldTryDestroy = true;
  }
  // The damage is already dealt here, so a subclass that refuses destruction still hurts what it
  // touches.
  if (!shouldTryDestroy || !CanBeDestroyed()) return;
  if (_destroyEffect) EffectsUtils::Spawn(_destroyEffect.Get());
  // Raised before the destroy request, and after it no second hit can get this far, so listeners
  // hear of it once.
  OnShouldDestroy.Invoke();
  engine::Destroy(GetSceneObject());
}
