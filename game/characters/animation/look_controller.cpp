/*
 * Latches onto one enemy and pushes that choice to the camera and the player's movement. A trigger
 * contact passes through LookableEnemy and LookPoint to LookAt, which fills _currentLookTarget;
 * while that is set, further contacts are ignored. Camera and Player are resolved again at each
 * use.
 */
#include "characters/animation/look_controller.h"

#include "camera/camera_controller.h"
#include "characters/animation/look_object.h"
#include "characters/collision/kill_component.h"
#include "characters/enemy_character.h"
#include "characters/movement/movement_controller_first_person.h"
#include "characters/player_character_first_person.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/slicing/kit/sliceable.h"
#include "levels/level_base.h"

ENGINE_DEFINE_TYPE(LookController, engine::Component)

void LookController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_cameraController", _cameraController);
  v.Field("_lookTarget", _lookTarget);
  v.Field("_player", _player);
}

void LookController::OnTriggerEnter(engine::Collider& other) {
  // The first enemy keeps the slot, even if a closer one enters later.
  if (_currentLookTarget) return;
  if (EnemyCharacter* enemy = LookableEnemy(other)) LookAt(LookPoint(*enemy));
}

void LookController::DefaultLookTarget() {
  // Cleared before the camera check, so a new enemy can be picked up even when no camera is found.
  _currentLookTarget.Reset();
  ::CameraController* camera = Camera();
  if (!camera) {
    engine::LogWarning(GetSceneObject().Name() + ": the look controller has no camera to hand the default look target");
    return;
  }
  engine::SceneObject* lookTarget = _lookTarget.Get();
  // A missing default is still passed on as null, so the camera doesn't hold on to the enemy's
  // point.
  camera->SetCurrentLookTarget(lookTarget ? &lookTarget->GetTransform() : nullptr);
  camera->SetUseLookForward(true);
}

engine::Transform* LookController::CurrentLookTarget() const {
  engine::SceneObject* target = _currentLookTarget.Get();
  return target ? &target->GetTransform() : nullptr;
}

::CameraController* LookController::Camera() const {
  if (::CameraController* authored = _cameraController.Get()) return authored;
  PlayerCharacterFirstPerson* player = Player();
  LevelBase* level = player ? player->Level() : nullptr;
  return level ? level->CameraController() : nullptr;
}

PlayerCharacterFirstPerson* LookController::Player() const {
  if (PlayerCharacterFirstPerson* authored = _player.Get()) return authored;
  return GetSceneObject().GetComponentInParent<PlayerCharacterFirstPerson>();
}

void LookController::LookAt(engine::Transform& point) {
  // Recorded before the camera and player are looked up, so this enemy takes the slot even if
  // neither is found.
  _currentLookTarget = &point.GetSceneObject();
  if (::CameraController* camera = Camera()) {
    camera->SetCurrentLookTarget(&point);
    camera->SetUseLookForward(false);
  }
  PlayerCharacterFirstPerson* player = Player();
  if (::MovementControllerFirstPerson* movement = player ? player->MovementControllerFirstPerson() : nullptr) {
    movement->SetCurrentTarget(&point);
  }
}

EnemyCharacter* LookController::LookableEnemy(engine::Collider& other) {
  engine::SceneObject& body = other.GetSceneObject();
  // Both components are looked for on the collider's own object, while the enemy is searched for
  // upwards, so a body part below the enemy can stand for it.
  if (!body.GetComponent<engine::Sliceable>() || body.GetComponent<KillComponent>()) return nullptr;
  return body.GetComponentInParent<EnemyCharacter>();
}

engine::Transform& LookController::LookPoint(EnemyCharacter& enemy) {
  if (LookObject* point = enemy.GetSceneObject().GetComponentInChildren<LookObject>()) return point->GetTransform();
  return enemy.GetTransform();
}
