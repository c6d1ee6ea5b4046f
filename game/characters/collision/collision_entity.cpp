/*
 * Forwards the engine's contact callbacks at once and unfiltered: _canSendCollisions is not
 * checked here but by the controller when it subscribes. CharacterCollision leads the other way,
 * from a touched body part up to the controller and so to the character.
 */
#include "characters/collision/collision_entity.h"

#include "characters/collision/character_collision_controller.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(CollisionEntity, engine::Component)

void CollisionEntity::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_characterCollision", _characterCollision);
  v.Field("_canSendCollisions", _canSendCollisions);
}

::CharacterCollisionController* CollisionEntity::CharacterCollision() const {
  if (auto* authored = _characterCollision.Get()) return authored;
  return GetSceneObject().GetComponentInParent<::CharacterCollisionController>();
}

void CollisionEntity::OnCollisionEnter(const engine::Collision& collision) { OnCollide.Invoke(this, collision); }

void CollisionEntity::OnTriggerEnter(engine::Collider& other) { OnTriggerCollide.Invoke(this, other); }
