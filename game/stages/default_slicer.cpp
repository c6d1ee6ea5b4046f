/*
 * Turns the swipe blade's cutting on and off by enabling its collider, and does nothing when no
 * collider is found.
 */
#include "stages/default_slicer.h"

#include "engine/assets/field_visitor.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(DefaultSlicer, engine::Component)

void DefaultSlicer::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_collider", _collider);
}

engine::Collider* DefaultSlicer::SliceCollider() const {
  if (engine::Collider* authored = _collider.Get()) return authored;
  // Looked up on each call and not stored, so a collider added later is found too.
  return GetSceneObject().GetComponent<engine::Collider>();
}

void DefaultSlicer::SwitchActivity(bool isActive) {
  if (engine::Collider* collider = SliceCollider()) collider->SetEnabled(isActive);
}
