/*
 * Funnels the contacts of many body colliders into two events on one controller. Initialize
 * searches the object's tree for entities and subscribes to those allowed to send. Their events
 * then pass unchanged through the two private handlers to whoever listens to the controller.
 */
#include "characters/collision/character_collision_controller.h"

#include "characters/character_base.h"
#include "characters/collision/collision_entity.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(CharacterCollisionController, engine::Component)

void CharacterCollisionController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_character", _character);
}

void CharacterCollisionController::Initialize() {
  // A second Initialize must not double every contact.
  for (const auto& entity : _entities) {
    if (CollisionEntity* live = entity.Get()) {
      live->OnCollide.Remove(this, &CharacterCollisionController::OnEntityCollide);
      live->OnTriggerCollide.Remove(this, &CharacterCollisionController::OnEntityTriggerCollide);
    }
  }
  _entities.clear();
  for (CollisionEntity* entity : GetSceneObject().GetComponentsInChildren<CollisionEntity>()) {
    // The permission is read here and not at each contact, so a later SetCanSendCollisions takes
    // effect only at the next Initialize.
    if (!entity->CanSendCollisions()) continue;
    entity->OnCollide.Add(this, &CharacterCollisionController::OnEntityCollide);
    entity->OnTriggerCollide.Add(this, &CharacterCollisionController::OnEntityTriggerCollide);
    // Remembered so that the next Initialize can unsubscribe from exactly these, even if their
    // permission has changed since.
    _entities.emplace_back(entity);
  }
}

void CharacterCollisionController::Dispose() { SetEnabled(false); }

CharacterBase* CharacterCollisionController::Character() const {
  if (auto* authored = _character.Get()) return authored;
  return GetSceneObject().GetComponent<CharacterBase>();
}

void CharacterCollisionController::OnEntityCollide(CollisionEntity* entity, const engine::Collision& collision) {
  OnCharacterCollisionEnter.Invoke(entity, collision);
}

void CharacterCollisionController::OnEntityTriggerCollide(CollisionEntity* entity, engine::Collider& other) {
  OnCharacterTriggerEnter.Invoke(entity, other);
}
