/*
 * Ties an enemy's targeting and look-around events to two marker objects, and passes start and
 * stop on to the sight cone. Initialize subscribes and Dispose unsubscribes, both reaching the
 * event sources through the enemy character, and both end with the markers hidden. In between, the
 * two event handlers switch the markers.
 */
#include "characters/vision/custom_enemy_vision_controller.h"

#include "characters/enemy_character.h"
#include "characters/health/auto_damage_controller.h"
#include "characters/movement/movement_controller_enemy.h"
#include "characters/vision/custom_enemy_vision.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene_object.h"

ENGINE_DEFINE_TYPE(CustomEnemyVisionController, engine::Component)

void CustomEnemyVisionController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_customEnemyVision", _customEnemyVision);
  v.Field("_enemyCharacter", _enemyCharacter);
  v.Field("_alertObject", _alertObject);
  v.Field("_findObject", _findObject);
}

void CustomEnemyVisionController::Initialize() {
  if (EnemyCharacter* enemy = _enemyCharacter.Get()) {
    if (AutoDamageController* damage = enemy->AutoDamageController()) {
      // Removing first means a repeated Initialize leaves one subscription, not two that would
      // both fire.
      damage->OnSwitchTargeting.Remove(this, &CustomEnemyVisionController::OnSwitchTargeting);
      damage->OnSwitchTargeting.Add(this, &CustomEnemyVisionController::OnSwitchTargeting);
    }
    if (MovementControllerEnemy* movement = enemy->MovementControllerEnemy()) {
      movement->OnLookAround.Remove(this, &CustomEnemyVisionController::OnLookAround);
      movement->OnLookAround.Add(this, &CustomEnemyVisionController::OnLookAround);
    }
  }
  // The leading :: is needed because inside this class the plain name CustomEnemyVision means the
  // accessor method, which hides the type.
  if (::CustomEnemyVision* vision = CustomEnemyVision()) vision->Initialize();
  HideMarkers();
}

void CustomEnemyVisionController::Dispose() {
  // Each link is tested on its own, so a missing damage controller does not keep the movement
  // subscription from being removed.
  if (EnemyCharacter* enemy = _enemyCharacter.Get()) {
    if (AutoDamageController* damage = enemy->AutoDamageController()) {
      damage->OnSwitchTargeting.Remove(this, &CustomEnemyVisionController::OnSwitchTargeting);
    }
    if (MovementControllerEnemy* movement = enemy->MovementControllerEnemy()) {
      movement->OnLookAround.Remove(this, &CustomEnemyVisionController::OnLookAround);
    }
  }
  if (::CustomEnemyVision* vision = CustomEnemyVision()) vision->Dispose();
  HideMarkers();
}

void CustomEnemyVisionController::OnSwitchTargeting(bool isTargeting) {
  if (engine::SceneObject* alert = AlertObject()) alert->SetActive(isTargeting);
}

void CustomEnemyVisionController::OnLookAround(bool isLookAround) {
  if (engine::SceneObject* find = FindObject()) find->SetActive(isLookAround);
}

// Runs the event handlers with false, so the markers go dark whatever state they were left in.
void CustomEnemyVisionController::HideMarkers() {
  OnSwitchTargeting(false);
  OnLookAround(false);
}
