#pragma once
// A blade: it tracks the living characters whose body colliders are inside its
// trigger volume, one entry per character however many of its colliders touch,
// pushes ordinary victims away when they die, and hears when the set empties.
// The cut itself is the slicer kit's: a Knife on the blade's object.
#include <vector>

#include <glm/glm.hpp>

#include "characters/weapons/weapon_base.h"
#include "engine/scene/ref.h"

class CharacterBase;

class SliceWeapon : public WeaponBase {
  ENGINE_TYPE(SliceWeapon)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  // Deactivating releases every tracked character, the last first.
  void SwitchAvailability(bool isAvailable) override;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The tracked characters that still exist, in the order they came in.
  std::vector<CharacterBase*> CollisionCharacters() const;
  bool IsTracking(const CharacterBase& character) const;

 protected:
  virtual void CollideCharacter(CharacterBase& character);
  // The tracked set became empty (called on every release that leaves it so).
  virtual void AllCharactersKilled() {}

  // Stops tracking: the death subscription goes, and the set may become empty.
  void ReleaseCharacter(CharacterBase& character);
  // A uniform draw in [_minForce, _maxForce].
  float Force() const;

 private:
  void OnCharacterKilled(CharacterBase* character);
  void Push(CharacterBase& character);

  float _minForce = 0.0f;
  float _maxForce = 0.0f;
  std::vector<engine::Ref<CharacterBase>> _collisionCharacters;
};
