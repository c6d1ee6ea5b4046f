/*
 * Keeps the set of characters a blade is touching and reacts when they leave or die. A collider is
 * traced through its CollisionEntity to a character, which enters through the virtual
 * CollideCharacter; an override must call the base version, or the character is not tracked.
 * Trigger exit, death and deactivation lead to ReleaseCharacter, which undoes the entry and its
 * death subscription together. AllCharactersKilled then tells the derived blade that the set is
 * empty.
 */
#include "characters/weapons/slice_weapon.h"

#include <algorithm>

#include "characters/character_base.h"
#include "characters/collision/character_collision_controller.h"
#include "characters/collision/collision_entity.h"
#include "characters/health/health_component.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_ABSTRACT_TYPE(SliceWeapon, WeaponBase)

namespace {

// The character a body collider belongs to; null for any other collider.
CharacterBase* CharacterOf(engine::Collider& collider) {
  // Each link may be missing: scenery has no CollisionEntity, and an entity may have no controller
  // yet.
  auto* entity = collider.GetSceneObject().GetComponent<CollisionEntity>();
  CharacterCollisionController* collision = entity ? entity->CharacterCollision() : nullptr;
  return collision ? collision->Character() : nullptr;
}

}  // namespace

void SliceWeapon::Reflect(engine::FieldVisitor& v) {
  WeaponBase::Reflect(v);
  v.Field("_minForce", _minForce);
  v.Field("_maxForce", _maxForce);
}

void SliceWeapon::SwitchAvailability(bool isAvailable) {
  GetSceneObject().SetActive(isAvailable);
  if (isAvailable) return;
  // ReleaseCharacter erases from this same list, so the loop takes the last entry anew each time
  // instead of iterating. Every pass removes at least one entry, which ends the loop.
  while (!_collisionCharacters.empty()) {
    if (CharacterBase* character = _collisionCharacters.back().Get()) {
      ReleaseCharacter(*character);
      continue;
    }
    // A tracked character destroyed meanwhile has no subscription left to drop.
    _collisionCharacters.pop_back();
    // ReleaseCharacter is not run for a destroyed character, so the empty set has to be reported
    // here.
    if (_collisionCharacters.empty()) AllCharactersKilled();
  }
}

void SliceWeapon::OnTriggerEnter(engine::Collider& other) {
  CharacterBase* character = CharacterOf(other);
  if (!character || !character->IsAlive() || IsTracking(*character)) return;
  // A blade in a hand overlaps its own bearer's body.
  if (character == GetSceneObject().GetComponentInParent<CharacterBase>()) return;
  CollideCharacter(*character);
}

void SliceWeapon::OnTriggerExit(engine::Collider& other) {
  if (CharacterBase* character = CharacterOf(other)) ReleaseCharacter(*character);
}

std::vector<CharacterBase*> SliceWeapon::CollisionCharacters() const {
  std::vector<CharacterBase*> characters;
  for (const engine::Ref<CharacterBase>& character : _collisionCharacters) {
    if (CharacterBase* alive = character.Get()) characters.push_back(alive);
  }
  return characters;
}

bool SliceWeapon::IsTracking(const CharacterBase& character) const {
  // A destroyed character's Ref yields null and so never matches.
  return std::any_of(_collisionCharacters.begin(), _collisionCharacters.end(),
                     [&](const engine::Ref<CharacterBase>& tracked) { return tracked.Get() == &character; });
}

void SliceWeapon::CollideCharacter(CharacterBase& character) {
  // The entry and the subscription form a pair: a character with one but not the other would
  // either stay after its death or be reported without being tracked.
  _collisionCharacters.emplace_back(character);
  character.OnCharacterKilled.Add(this, &SliceWeapon::OnCharacterKilled);
}

void SliceWeapon::ReleaseCharacter(CharacterBase& character) {
  character.OnCharacterKilled.Remove(this, &SliceWeapon::OnCharacterKilled);
  std::erase_if(_collisionCharacters, [&](const engine::Ref<CharacterBase>& tracked) {
    // Entries of destroyed characters are swept out too; left in, they would keep the set from
    // ever counting as empty.
    return tracked.Get() == &character || !tracked.Get();
  });
  if (_collisionCharacters.empty()) AllCharactersKilled();
}

float SliceWeapon::Force() const {
  // Sorting the bounds makes swapped authored values work: a minimum of 8 and a maximum of 3 still
  // draw between 3 and 8.
  return engine::Random::Shared().Range(std::min(_minForce, _maxForce), std::max(_minForce, _maxForce));
}

void SliceWeapon::OnCharacterKilled(CharacterBase* character) {
  if (!character) return;
  // This unsubscribes from the event while the event is being raised, so the event type has to
  // allow removal during a call.
  ReleaseCharacter(*character);
  // Victims of the slicing attack types get no push from the blade.
  if (character->CharacterAttackType() == CharacterAttackType::Default) Push(*character);
}

void SliceWeapon::Push(CharacterBase& character) {
  engine::Transform* center = character.CenterPoint();
  HealthComponent* health = character.HealthComponent();
  if (!center || !health) return;
  const glm::vec3 away = center->Position() - GetTransform().Position();
  const float length = glm::length(away);
  // Written as a negation so that NaN is rejected along with zero, which would break the division
  // below.
  if (!(length > 0.0f)) return;
  glm::vec3 direction = away / length;
  // Flattened after normalising and not rescaled, so a height difference weakens the push. An
  // offset of (3, 4, 0) has length 5 and gives (0.6, 0, 0); a force of 10 then pushes with 6.
  direction.y = 0.0f;
  health->AddForce(direction * Force());
}
