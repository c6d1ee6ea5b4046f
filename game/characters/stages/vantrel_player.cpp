/*
 * Holds one weapon as a model for its throws. Awake puts it at the weapon point with slicing off,
 * and each Fire launches a fresh copy, so the hand is never emptied. Focusing the camera point
 * runs apart from this as a tween, and an enemy entering the trigger ends the thrower through
 * OnKilled.
 */
#include "characters/stages/vantrel_player.h"

#include "characters/weapons/weapon_base.h"
#include "core/seams/levels_service.h"
#include "core/seams/seam.h"
#include "engine/animation/animator.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "stages/flight_slicer_base.h"

ENGINE_DEFINE_TYPE(VantrelPlayer, engine::Component)

namespace {

// A shorter vector has no usable direction, and normalizing a zero one would give NaN.
constexpr float kAimTolerance = 1e-6f;  // metres

}  // namespace

void VantrelPlayer::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_cameraPoint", _cameraPoint);
  v.Field("_animator", _animator);
  v.Field("_handsPoint", _handsPoint);
  v.Field("_weaponTemplate", _weaponTemplate);
  v.Field("_weaponPoint", _weaponPoint);
  v.Field("_focusTime", _focusTime);
  v.Field("_mainCollider", _mainCollider);
  v.Field("_thrownBladeLifeTime", _thrownBladeLifeTime);
}

void VantrelPlayer::Awake() {
  if (!_weaponTemplate || !_weaponPoint) {
    engine::LogWarning("Thrower '" + GetSceneObject().Name() + "' has no weapon template or weapon point; it throws nothing");
    // The weapon reference stays empty, so Fire still plays the throw animation but launches
    // nothing.
    return;
  }
  engine::SceneObject& weapon = engine::Instantiate(*_weaponTemplate, &_weaponPoint->GetTransform());
  _weapon = weapon.GetComponent<WeaponBase>();
  // A weapon that is not a flight slicer is held all the same, but Fire finds no blade to copy.
  if (auto* blade = dynamic_cast<FlightSlicerBase*>(_weapon.Get())) blade->SwitchSliceActivity(false);
}

WeaponBase* VantrelPlayer::Weapon() const { return _weapon.Get(); }

void VantrelPlayer::SetActive(bool isActive) { GetSceneObject().SetActive(isActive); }

engine::Transform* VantrelPlayer::CameraPoint() const {
  return _cameraPoint ? &_cameraPoint->GetTransform() : nullptr;
}

void VantrelPlayer::Fire(glm::vec3 point) {
  // Aiming comes before the held blade's pose is read below, so a blade hanging under the hands is
  // thrown with the new direction.
  if (_handsPoint && _weaponPoint) {
    const glm::vec3 aim = point - _weaponPoint->GetTransform().Position();
    if (glm::length(aim) > kAimTolerance) _handsPoint->GetTransform().SetForward(glm::normalize(aim));
  }
  if (auto* held = dynamic_cast<FlightSlicerBase*>(_weapon.Get())) {
    ILevelsService* levels = Seam<ILevelsService>();
    engine::Transform* root = levels ? levels->IngameSpawnObjectsRoot() : nullptr;
    engine::Transform& from = held->GetTransform();
    engine::SceneObject& copy = engine::Instantiate(held->GetSceneObject(), root);
    copy.GetTransform().SetPosition(from.Position());
    copy.GetTransform().SetRotation(from.Rotation());
    if (auto* blade = copy.GetComponent<FlightSlicerBase>()) {
      // Slicing is off on the held blade, so it is switched on for the thrown copy alone.
      blade->SwitchSliceActivity(true);
      blade->TryFire();
    }
    // A lifetime of zero or less sets no timed removal.
    if (_thrownBladeLifeTime > 0.0f) engine::Destroy(copy, _thrownBladeLifeTime);
  }
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(ThrowParameter);
}

void VantrelPlayer::FocusOnTarget(engine::Transform* target) {
  engine::Transform* cameraPoint = CameraPoint();
  if (!cameraPoint) return;
  // Worked out once, so a target that moves during the turn is not tracked.
  const glm::vec3 end = target ? target->Position() - cameraPoint->Position() : kNoTargetForward;
  const engine::Ref<engine::SceneObject> point = _cameraPoint;
  engine::TweenTo(
      [point] { return point ? point->GetTransform().Forward() : kNoTargetForward; },
      [point](glm::vec3 forward) {
        // A blend between opposite directions can pass through zero: halfway from (0, 0, 1) to (0,
        // 0, -1) lies (0, 0, 0). Such a step is skipped and the last direction stays.
        if (point && glm::length(forward) > kAimTolerance) point->GetTransform().SetForward(forward);
      },
      end, _focusTime)
      .SetTarget(*this);
}

void VantrelPlayer::OnTriggerEnter(engine::Collider& other) {
  if (other.GetSceneObject().Layer() != engine::Layers::NameToLayer(kEnemyLayer)) return;
  engine::Collider* main = _mainCollider.Get();
  if (main && !main->Enabled()) return;
  // The collider's enabled state doubles as the alive mark. It goes off before the event, so
  // further enemy contacts stop at the check above and the death is reported once. With no main
  // collider there is no such mark.
  if (main) main->SetEnabled(false);
  OnKilled.Invoke();
}
