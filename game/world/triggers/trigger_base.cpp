/*
 * Holds the contact handling that the level's triggers share. Trigger deals with a character's
 * contact and PlayerTrigger with the player's, which also looks up the level's player and keeps it
 * in _player. Overrides call the base version first, because their own steps may rely on _player
 * and on IsFirstCollide.
 */
#include "world/triggers/trigger_base.h"

#include "characters/player_character.h"
#include "core/delay_manager.h"
#include "core/utils/list_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(TriggerBase, engine::Component)

void TriggerBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_triggerCollider", _triggerCollider);
  v.Field("_shouldDisableAfterTrigger", _shouldDisableAfterTrigger);
  v.Field("_shouldDisableObjectAfterTrigger", _shouldDisableObjectAfterTrigger);
  v.Field("_activeObjects", _activeObjects);
  v.Field("_collisionSounds", _collisionSounds);
}

engine::Collider* TriggerBase::TriggerCollider() const {
  // The authored collider wins, which lets the volume sit on another object.
  if (engine::Collider* authored = _triggerCollider.Get()) return authored;
  return GetSceneObject().GetComponent<engine::Collider>();
}

void TriggerBase::Trigger(CharacterBase& /*character*/) {
  if (_shouldDisableAfterTrigger && ReactsToEveryCharacter()) DisableTrigger();
  if (std::optional<std::string> sound = ListUtills::GetRandomElement(_collisionSounds)) {
    SoundManager::Instance().PlaySxf(*sound);
  }
  _activeObjects.SwitchActivity(false);
}

PlayerCharacter* TriggerBase::Player() const { return _player.Get(); }

LevelBase* TriggerBase::CurrentLevel() const {
  LevelsManager* levels = LevelsManager::ExistingInstance();
  LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  if (!level) engine::LogWarning("Trigger '" + Name() + "' was touched with no level being played");
  return level;
}

void TriggerBase::PlayerTrigger() {
  LevelBase* level = CurrentLevel();
  // Looked up again on each player contact and null without a level, so subclasses check it before
  // use.
  _player = level ? level->Player() : nullptr;
  if (_shouldDisableAfterTrigger) DisableTrigger();
  _activeObjects.SwitchActivity(false);
  // The pending flag keeps a second contact in the same frame from queuing another callback.
  // Clearing is put off so that an override, such as the one that snaps the landing point, still
  // sees the first contact.
  if (_isFirstCollide && !_isFirstCollideEndPending) {
    _isFirstCollideEndPending = true;
    DelayManager::Instance().ExecuteInEndOnFrame([this] { _isFirstCollide = false; }, this);
  }
}

void TriggerBase::DisableTrigger() {
  if (engine::Collider* collider = TriggerCollider()) collider->SetEnabled(false);
}

void TriggerBase::DisableObject() { GetSceneObject().SetActive(false); }
