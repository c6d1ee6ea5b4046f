/*
 * Turns sight events into a target for the enemy's movement. When the player comes into view,
 * StartTargeting saves the movement's current target and puts the player's centre point in its
 * place; lost sight or the target's death leads to StopTargeting, which puts the saved one back.
 * The steps share _targetCharacter: while it is set, a follow is running and one OnCharacterKilled
 * subscription is held on that character.
 */
#include "characters/health/auto_damage_controller.h"

#include <limits>
#include <string>

#include "characters/character_base.h"
#include "characters/enemy_character.h"
#include "characters/movement/movement_controller_enemy.h"
#include "characters/player_character.h"
#include "characters/vision/custom_enemy_vision.h"
#include "characters/vision/custom_enemy_vision_controller.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"

ENGINE_DEFINE_TYPE(AutoDamageController, engine::Component)

namespace {

constexpr float kMaxFovAngle = 360.0f;  // degrees

// The player of the level being played; none outside a level.
CharacterBase* CurrentPlayer() {
  LevelsManager* levels = LevelsManager::ExistingInstance();
  LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  return level ? level->Player() : nullptr;
}

}  // namespace

void AutoDamageController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_character", _character);
  v.Field("_distanceToAttack", _distanceToAttack);
  v.Field("_fovAngle", _fovAngle);
  v.Field("_minDistanceToPlayer", _minDistanceToPlayer);
}

void AutoDamageController::Awake() {
  std::string problems;
  auto clamp = [&](float& value, float max, const char* name) {
    // Written as a test for being in range, so that NaN, which fails both comparisons, is also
    // caught and becomes 0. An angle of 400 becomes 360, and one of -5 becomes 0.
    if (value >= 0.0f && value <= max) return;
    const float used = value > max ? max : 0.0f;
    problems += std::string(" ") + name + " " + std::to_string(value) + " -> " + std::to_string(used) + ";";
    value = used;
  };
  clamp(_distanceToAttack, std::numeric_limits<float>::max(), "_distanceToAttack");
  clamp(_fovAngle, kMaxFovAngle, "_fovAngle");
  clamp(_minDistanceToPlayer, std::numeric_limits<float>::max(), "_minDistanceToPlayer");
  if (!problems.empty()) engine::LogWarning(GetSceneObject().Name() + ": authored sight values out of range:" + problems);
}

void AutoDamageController::Initialize() {
  OnSwitchTargeting.Invoke(false);
  // Drops an earlier subscription first, so a repeated Initialize does not hear each sight change
  // twice.
  UnsubscribeVision();
  if (CustomEnemyVision* vision = Vision()) {
    vision->OnSwitchPlayerVision.Add(this, &AutoDamageController::OnSwitchPlayerVision);
    _subscribedVision = vision;
  }
}

void AutoDamageController::Dispose() {
  SetEnabled(false);
  StopTargeting();
  UnsubscribeVision();
}

void AutoDamageController::StartTargeting(CharacterBase& character) {
  MovementControllerEnemy* movement = Movement();
  if (CharacterBase* previous = _targetCharacter.Get()) {
    // Already following someone: keep the target from before the first.
    previous->OnCharacterKilled.Remove(this, &AutoDamageController::OnTargetKilled);
  } else if (movement) {
    engine::Transform* current = movement->CurrentTarget();
    // Stays null when the movement had no target; StopTargeting then hands null back to it.
    _lastMovingTarget = current ? &current->GetSceneObject() : nullptr;
  }
  if (movement) {
    movement->SetCurrentTarget(character.CenterPoint());
    movement->LookAround(false);
    // Only a player brings the stopping distance along; for another character the movement keeps
    // the one it has.
    if (dynamic_cast<PlayerCharacter*>(&character)) movement->SetCurrentMinDistanceToTarget(_minDistanceToPlayer);
  }
  _targetCharacter = &character;
  character.OnCharacterKilled.Add(this, &AutoDamageController::OnTargetKilled);
}

void AutoDamageController::StopTargeting() {
  CharacterBase* target = _targetCharacter.Get();
  // Makes a repeated call do nothing, so Dispose can call this whether or not a follow is running.
  if (target == nullptr) return;
  target->OnCharacterKilled.Remove(this, &AutoDamageController::OnTargetKilled);
  if (MovementControllerEnemy* movement = Movement()) {
    engine::SceneObject* last = _lastMovingTarget.Get();
    movement->SetCurrentTarget(last ? &last->GetTransform() : nullptr);
    movement->ResetMinDistanceToTarget();
  }
  // Listeners run before the fields below are cleared, so TargetCharacter() still gives them the
  // target being dropped.
  OnSwitchTargeting.Invoke(false);
  _isFoundTarget = false;
  _lastMovingTarget.Reset();
  _targetCharacter.Reset();
}

CharacterBase* AutoDamageController::TargetCharacter() const { return _targetCharacter.Get(); }

void AutoDamageController::OnSwitchPlayerVision(bool isVisible) {
  _isFoundTarget = isVisible;
  if (isVisible) {
    if (CharacterBase* player = CurrentPlayer()) StartTargeting(*player);
  } else {
    LookAround();
  }
  // Losing sight of a followed target reports false again here, after the one from StopTargeting,
  // so listeners must bear a repeat.
  OnSwitchTargeting.Invoke(_isFoundTarget);
}

void AutoDamageController::OnTargetKilled(CharacterBase* /*character*/) { StopTargeting(); }

void AutoDamageController::LookAround() {
  // Sight can also be lost with no follow running, for example after the target's death has ended
  // it; then there is nothing to search for or restore.
  if (_targetCharacter.Get() == nullptr) return;
  if (MovementControllerEnemy* movement = Movement()) movement->LookAround(true);
  StopTargeting();
}

void AutoDamageController::UnsubscribeVision() {
  // Uses the vision remembered at subscription, since Vision() could lead to another one by now.
  if (CustomEnemyVision* vision = _subscribedVision.Get()) {
    vision->OnSwitchPlayerVision.Remove(this, &AutoDamageController::OnSwitchPlayerVision);
  }
  _subscribedVision.Reset();
}

MovementControllerEnemy* AutoDamageController::Movement() const {
  // Without an authored _character both this and Vision() give null: Initialize then subscribes to
  // nothing, and StartTargeting records a target but steers nobody.
  EnemyCharacter* enemy = _character.Get();
  return enemy ? enemy->MovementControllerEnemy() : nullptr;
}

CustomEnemyVision* AutoDamageController::Vision() const {
  EnemyCharacter* enemy = _character.Get();
  ::CustomEnemyVisionController* controller = enemy ? enemy->CustomEnemyVisionController() : nullptr;
  return controller ? controller->CustomEnemyVision() : nullptr;
}
