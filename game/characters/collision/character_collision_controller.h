#pragma once
// Gathers the contacts of a character's body colliders (their CollisionEntity
// relays) and raises them once for the whole character.
#include <vector>

#include "core/i_full_inititable.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CharacterBase;
class CollisionEntity;

class CharacterCollisionController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CharacterCollisionController)

 public:
  engine::Event<CollisionEntity*, const engine::Collision&> OnCharacterCollisionEnter;
  engine::Event<CollisionEntity*, engine::Collider&> OnCharacterTriggerEnter;

  void Reflect(engine::FieldVisitor& v) override;

  // Subscribes to every active entity of its tree that may send collisions.
  void Initialize() override;
  // Only switches the component off; the entities' relays stay wired.
  void Dispose() override;

  // The authored character, else the one on this object.
  CharacterBase* Character() const;

 private:
  void OnEntityCollide(CollisionEntity* entity, const engine::Collision& collision);
  void OnEntityTriggerCollide(CollisionEntity* entity, engine::Collider& other);

  engine::Ref<CharacterBase> _character;
  std::vector<engine::Ref<CollisionEntity>> _entities;  // those subscribed to
};
