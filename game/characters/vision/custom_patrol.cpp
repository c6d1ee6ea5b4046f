/*
 * Drives an enemy's movement controller along a list of points: GoToNextPoint sets a target,
 * Update polls until it is reached, and a delayed call then picks the next one. The _isWaiting
 * flag halts that cycle for two separate causes, the pause at a point and the player being in
 * sight. The subscription to the vision follows the component's enabled state, and disabling also
 * drops a pending pause.
 */
#include "characters/vision/custom_patrol.h"

#include <cmath>
#include <string>

#include "characters/enemy_character.h"
#include "characters/movement/movement_controller_enemy.h"
#include "characters/vision/custom_enemy_vision.h"
#include "characters/vision/custom_enemy_vision_controller.h"
#include "core/delay_manager.h"
#include "core/utils/list_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_DEFINE_TYPE(CustomPatrol, engine::Component)

namespace {

MovementControllerEnemy* Movement(EnemyCharacter* enemy) { return enemy ? enemy->MovementControllerEnemy() : nullptr; }

}  // namespace

void CustomPatrol::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_type", _type);
  v.Field("_character", _character);
  v.Field("_moveAccuracy", _moveAccuracy);
  v.Field("_waitDelay", _waitDelay);
  v.Field("_patrolTargets", _patrolTargets);
}

void CustomPatrol::Start() {
  // Comes before the None check, so an enemy without a route still reacts to sight. If OnEnable
  // has already subscribed, this changes nothing; if it found no vision then, this is a second
  // try.
  SubscribeVision();
  if (_type == CustomEnemyPatrolType::None) return;
  BuildRoute();
  if (_targets.empty()) {
    engine::LogWarning(GetSceneObject().Name() + ": patrol route has no points; the enemy stands");
    return;
  }
  // GoToNextPoint advances before it reads, so -1 makes the first target index 0.
  _currentPathIndex = -1;
  GoToNextPoint();
}

void CustomPatrol::OnEnable() { SubscribeVision(); }

void CustomPatrol::OnDisable() {
  CancelWait();
  // With the delayed call cancelled, a flag left true would keep Update idle after re-enabling
  // until the next change of sight.
  _isWaiting = false;
  UnsubscribeVision();
}

void CustomPatrol::UnsubscribeVision() {
  // Uses the remembered vision rather than Vision(), so the handler is taken off the object it was
  // added to even if the character now leads to another one.
  if (CustomEnemyVision* vision = _subscribedVision.Get()) {
    vision->OnSwitchPlayerVision.Remove(this, &CustomPatrol::OnSwitchPlayerVision);
  }
  _subscribedVision.Reset();
}

void CustomPatrol::SubscribeVision() {
  CustomEnemyVision* vision = Vision();
  if (vision == nullptr || _subscribedVision == vision) return;
  UnsubscribeVision();
  vision->OnSwitchPlayerVision.Add(this, &CustomPatrol::OnSwitchPlayerVision);
  _subscribedVision = vision;
}

void CustomPatrol::BuildRoute() {
  _targets.clear();
  for (const engine::Ref<engine::SceneObject>& point : _patrolTargets) {
    if (point) _targets.push_back(point);
  }
  // For points A B C D the loop below appends C and B, so the circle runs A B C D C B and then A
  // again. One or two points need nothing added.
  if (_type != CustomEnemyPatrolType::Rewind) return;
  // Back again without repeating either end: 1..n, n-1..2, then 1 by wrapping.
  for (int i = static_cast<int>(_targets.size()) - 2; i >= 1; --i) _targets.push_back(_targets[i]);
}

void CustomPatrol::GoToNextPoint() {
  MovementControllerEnemy* movement = Movement(_character.Get());
  if (_targets.empty() || movement == nullptr) return;
  _currentPathIndex = ListUtills::ClampIndexCircle(_targets, _currentPathIndex + 1);
  // A FacingOnly patrol only turns, so its movement controller is told not to check the position.
  movement->SetShouldCheckPosition(_type != CustomEnemyPatrolType::FacingOnly);
  movement->SetShouldCheckRotation(true);
  engine::SceneObject* point = _targets[_currentPathIndex].Get();
  movement->SetCurrentTarget(point ? &point->GetTransform() : nullptr);
}

void CustomPatrol::Update() {
  if (_isWaiting) return;
  EnemyCharacter* enemy = _character.Get();
  MovementControllerEnemy* movement = Movement(enemy);
  // IsReached uses the movement controller and its target without checking them, so both tests
  // must stand before it.
  if (movement == nullptr || movement->CurrentTarget() == nullptr || !IsReached()) return;
  // Set before the route check on purpose of order: with type None or an empty route no delayed
  // call follows, and the flag stays true until a change of sight or a disable clears it.
  _isWaiting = true;
  if (_type == CustomEnemyPatrolType::None || _targets.empty()) return;
  _currentHandle = DelayManager::Instance().ExecuteInTime(
      _waitDelay,
      [this] {
        // This call is already running, so its handle is dropped before anything can try to cancel
        // it.
        _currentHandle = {};
        _isWaiting = false;
        GoToNextPoint();
      },
      this);
}

bool CustomPatrol::IsReached() const {
  const EnemyCharacter* enemy = _character.Get();
  engine::Transform* center = enemy ? enemy->CenterPoint() : nullptr;
  engine::Transform* target = Movement(_character.Get())->CurrentTarget();
  if (center == nullptr) return false;
  const glm::vec3 offset = target->Position() - center->Position();
  if (_type != CustomEnemyPatrolType::FacingOnly) {
    // The axes are tested separately and height is ignored, so the accepted area is a square: at
    // an accuracy of 0.01 an offset of 0.01 in both x and z still counts.
    return std::abs(offset.x) <= _moveAccuracy && std::abs(offset.z) <= _moveAccuracy;
  }
  const glm::vec3 flat(offset.x, 0.0f, offset.z);
  // A point right underfoot has no heading left to face.
  if (glm::dot(flat, flat) < 1e-12f) return true;
  // For a level forward of unit length, a dot product above 0.9 means facing within about 26
  // degrees of the point.
  return glm::dot(center->Forward(), glm::normalize(flat)) > kFacingDot;
}

void CustomPatrol::OnSwitchPlayerVision(bool isVisible) {
  CancelWait();
  // Sight holds the patrol through the waiting flag. Losing the player clears it, so the next
  // Update tests the current target again, and a pause that was cut short starts over if the enemy
  // is still there.
  _isWaiting = isVisible;
}

void CustomPatrol::CancelWait() {
  if (!_currentHandle) return;
  // With no manager alive there is nothing to stop, but the handle is still cleared below.
  if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_currentHandle);
  _currentHandle = {};
}

CustomEnemyVision* CustomPatrol::Vision() const {
  EnemyCharacter* enemy = _character.Get();
  ::CustomEnemyVisionController* controller = enemy ? enemy->CustomEnemyVisionController() : nullptr;
  return controller ? controller->CustomEnemyVision() : nullptr;
}
