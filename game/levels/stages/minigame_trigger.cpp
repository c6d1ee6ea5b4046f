/*
 * Turns the player's touch into the start of a stage, and the win of that stage into OnComplete.
 * PlayerTrigger gets the controller from the derived class, hands it the enemies that still exist
 * and subscribes to its completion, which LevelControllerOnCompletedEvent passes on.
 */
#include "levels/stages/minigame_trigger.h"

#include "characters/character_base.h"
#include "characters/player_character.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "levels/stages/mini_game_level_controller.h"

ENGINE_DEFINE_ABSTRACT_TYPE(MinigameTrigger, TriggerBase)

void MinigameTrigger::Reflect(engine::FieldVisitor& v) {
  TriggerBase::Reflect(v);
  v.Field("_targetEnemies", _targetEnemies);
  v.Field("_forwardPoint", _forwardPoint);
}

std::vector<CharacterBase*> MinigameTrigger::TargetEnemies() const {
  std::vector<CharacterBase*> enemies;
  for (const engine::Ref<CharacterBase>& enemy : _targetEnemies) {
    if (CharacterBase* character = enemy.Get()) enemies.push_back(character);
  }
  return enemies;
}

void MinigameTrigger::PlayerTrigger() {
  TriggerBase::PlayerTrigger();
  if (_isStarted) return;
  MiniGameLevelController* controller = LevelController();
  if (!controller) {
    engine::LogWarning("Stage trigger '" + Name() + "' has no stage controller in the current level");
    return;
  }
  // Set only after a controller was found, so a touch that found none does not use the trigger up.
  _isStarted = true;
  PlayerCharacter* player = Player();
  engine::Transform* center = player ? player->CenterPoint() : nullptr;
  if (center && _forwardPoint) center->SetForward(_forwardPoint->GetTransform().Forward());
  controller->Prepare(TargetEnemies());
  // Subscribing after Prepare misses no win, since even a stage without living targets completes a
  // frame later.
  controller->OnCompletedEvent.Add(this, &MinigameTrigger::OnControllerCompleted);
  _subscribedController = controller;
}

void MinigameTrigger::LevelControllerOnCompletedEvent() {
  if (MiniGameLevelController* controller = _subscribedController.Get()) {
    // The controller outlives this one stage; a later win of it must not raise OnComplete here
    // again.
    controller->OnCompletedEvent.Remove(this, &MinigameTrigger::OnControllerCompleted);
  }
  _subscribedController.Reset();
  OnComplete.Invoke();
}
