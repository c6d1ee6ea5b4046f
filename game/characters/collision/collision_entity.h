#pragma once
// The relay on each collider of a character's body: it raises its contacts with
// itself as the first argument, so the character's collision controller (found
// as the nearest parent that has one) hears every body part in one place.
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CharacterCollisionController;

class CollisionEntity : public engine::Component {
  ENGINE_TYPE(CollisionEntity)

 public:
  engine::Event<CollisionEntity*, const engine::Collision&> OnCollide;
  engine::Event<CollisionEntity*, engine::Collider&> OnTriggerCollide;

  void Reflect(engine::FieldVisitor& v) override;

  // The authored controller, else the nearest one on this object or above it.
  ::CharacterCollisionController* CharacterCollision() const;
  bool CanSendCollisions() const { return _canSendCollisions; }
  void SetCanSendCollisions(bool canSend) { _canSendCollisions = canSend; }

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<::CharacterCollisionController> _characterCollision;
  bool _canSendCollisions = true;
};
