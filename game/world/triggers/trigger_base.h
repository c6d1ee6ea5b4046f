#pragma once
// A trigger volume of the level that acts when a character's body enters it.
// Every character calls Trigger; the player calls PlayerTrigger as well. The
// base switches itself off if authored so, plays a contact sound, swaps the
// decorative objects and remembers whether the player touched it before.
//  - Within the frame of the first player contact IsFirstCollide is still true;
//    it turns false at the end of that frame.
#include <string>
#include <vector>

#include "core/utils/scene_objects_switcher.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
}
class CharacterBase;
class LevelBase;
class PlayerCharacter;

class TriggerBase : public engine::Component {
  ENGINE_TYPE(TriggerBase)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  virtual void Trigger(CharacterBase& character);
  virtual void PlayerTrigger();
  // Switches the trigger volume's collider off.
  virtual void DisableTrigger();
  virtual void DisableObject();

  // The authored collider, else the one on this object; null without either.
  engine::Collider* TriggerCollider() const;
  bool IsFirstCollide() const { return _isFirstCollide; }
  // The level's player, known from the first player contact on.
  PlayerCharacter* Player() const;

  std::vector<std::string> _collisionSounds;

 protected:
  // The level being played; null (logged) when there is none.
  LevelBase* CurrentLevel() const;
  // Whether the trigger acts on every character's contact, not only the player's.
  // Only such a trigger disarms itself on another character's contact, so an
  // enemy walking through a finish or a key card never uses it up.
  virtual bool ReactsToEveryCharacter() const { return false; }

  engine::Ref<PlayerCharacter> _player;

 private:
  engine::Ref<engine::Collider> _triggerCollider;
  bool _shouldDisableAfterTrigger = false;
  bool _shouldDisableObjectAfterTrigger = false;
  SceneObjectsSwitcher _activeObjects;
  bool _isFirstCollide = true;
  bool _isFirstCollideEndPending = false;
};
