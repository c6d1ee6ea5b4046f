/*
 * Sends trigger and solid contacts down one shared path. Kill first looks for a damageable
 * component on the touched object itself, then climbs from a body part's entity over its collision
 * controller to the character's health. An object that offers neither is left alone.
 */
#include "characters/collision/death_collision.h"

#include "characters/character_base.h"
#include "characters/collision/character_collision_controller.h"
#include "characters/collision/collision_entity.h"
#include "characters/health/health_component.h"
#include "characters/health/i_damaged_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(DeathCollision, engine::Component)

void DeathCollision::OnTriggerEnter(engine::Collider& other) { Kill(other.GetSceneObject()); }

void DeathCollision::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider != nullptr) Kill(collision.collider->GetSceneObject());
}

void DeathCollision::Kill(engine::SceneObject& other) {
  // Returning here keeps one contact from forcing the kill a second time by way of the entity.
  if (auto* damaged = other.GetComponent<IDamagedObject>()) {
    damaged->ForceKill(CharacterKillType::Ragdoll);
    return;
  }
  const auto* entity = other.GetComponent<CollisionEntity>();
  const CharacterCollisionController* collision = entity ? entity->CharacterCollision() : nullptr;
  CharacterBase* character = collision ? collision->Character() : nullptr;
  if (HealthComponent* health = character ? character->HealthComponent() : nullptr) {
    health->ForceKill(CharacterKillType::Ragdoll);
  }
}
