/*
 * Runs the life of a flying blade from throw to destruction. TryFire switches the flight on
 * through the virtual SwitchControlActivity, and subclasses move the blade in their own Update
 * while _isActive is set. A trigger contact goes to the base weapon first and then, unless
 * IgnoresDeathBy accepts it, to KillSlicer.
 */
#include "stages/flight_slicer_base.h"

#include <algorithm>

#include "core/utils/effects_utils.h"
#include "engine/assets/field_visitor.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "presentation/effects/effect_spawner.h"

ENGINE_DEFINE_TYPE(FlightSlicerBase, SliceWeapon)

void FlightSlicerBase::Reflect(engine::FieldVisitor& v) {
  SliceWeapon::Reflect(v);
  v.Field("_slicerSpeed", _slicerSpeed);
  v.Field("_ignoreDeathCollisionLayers", _ignoreDeathCollisionLayers);
  v.Field("_destroyEffect", _destroyEffect);
  v.Field("_sliceCollider", _sliceCollider);
  v.Field("_triggerCollider", _triggerCollider);
  v.Field("_activeObjectsSwitcher", _activeObjectsSwitcher);
  v.Field("_rotationScript", _rotationScript);
  v.Field("_ignoredObjects", _ignoredObjects);
}

void FlightSlicerBase::TryFire() {
  SliceWeapon::TryFire();
  // This step switches only the flight; the colliders and spin are left to SwitchSliceActivity.
  SwitchControlActivity(true);
}

void FlightSlicerBase::SwitchSliceActivity(bool isActive) {
  if (engine::Collider* collider = _sliceCollider.Get()) collider->SetEnabled(isActive);
  if (engine::Collider* collider = _triggerCollider.Get()) collider->SetEnabled(isActive);
  if (engine::Component* spin = _rotationScript.Get()) spin->SetEnabled(isActive);
}

void FlightSlicerBase::SwitchControlActivity(bool isActive) {
  _isActive = isActive;
  _activeObjectsSwitcher.SwitchActivity(isActive);
}

// Called directly, it retires the blade without raising OnDeathEvent.
void FlightSlicerBase::Deactivate() {
  if (_destroyEffect) EffectsUtils::Spawn(_destroyEffect.Get());
  GetSceneObject().SetActive(false);
}

void FlightSlicerBase::KillSlicer() {
  // Raised before the object is switched off, so listeners run while the blade is still in place.
  OnDeathEvent.Invoke();
  Deactivate();
}

void FlightSlicerBase::OnTriggerEnter(engine::Collider& other) {
  // Runs for ignored contacts too; the check below decides only whether the blade dies.
  SliceWeapon::OnTriggerEnter(other);
  if (!IgnoresDeathBy(other)) KillSlicer();
}

bool FlightSlicerBase::IgnoresDeathBy(const engine::Collider& other) const {
  // Trigger volumes (checkpoints, coins, stage triggers) are not solid.
  if (other.IsTrigger()) return true;
  const engine::SceneObject& object = other.GetSceneObject();
  if ((engine::Layers::Bit(object.Layer()) & _ignoreDeathCollisionLayers) != 0) return true;
  // Matches the exact object holding the collider, so a child of an ignored object is not covered.
  // An empty reference gives null and matches nothing.
  return std::any_of(_ignoredObjects.begin(), _ignoredObjects.end(),
                     [&](const engine::Ref<engine::SceneObject>& ignored) { return ignored.Get() == &object; });
}
