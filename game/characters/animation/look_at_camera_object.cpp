/*
 * Points the object at a stored scene object in each LateUpdate, and leaves its rotation alone
 * while no target is set.
 */
#include "characters/animation/look_at_camera_object.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(LookAtCameraObject, engine::Component)

void LookAtCameraObject::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("lookTarget", lookTarget);
}

engine::Transform* LookAtCameraObject::LookTarget() const {
  engine::SceneObject* target = lookTarget.Get();
  return target ? &target->GetTransform() : nullptr;
}

void LookAtCameraObject::SetLookTarget(engine::Transform* target) {
  // Passing null clears the target, after which the object keeps the rotation it last had.
  lookTarget = target ? &target->GetSceneObject() : nullptr;
}

void LookAtCameraObject::LateUpdate() {
  if (engine::Transform* target = LookTarget()) GetTransform().LookAt(target->Position());
}
