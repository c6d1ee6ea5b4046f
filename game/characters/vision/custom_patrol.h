#pragma once
// An enemy's patrol: walks (or only turns to face) its route of points,
// waiting a moment at each, and stands still while it sees the player.
//  - The route is fixed when the component starts; a route with no points is
//    reported once and the enemy stands as with type None.
//  - Reaching a point: within _moveAccuracy in x and z, or, for FacingOnly,
//    facing it within the kFacingDot threshold.
//  - Each change of sight cancels a pending wait; after losing the player the
//    enemy goes on towards whatever target its movement controller then has.
//  - Switched off, the patrol drops a pending wait, so an enemy sent somewhere
//    else (a stage's enemies at the thrower) is not called back to its route.
#include <vector>

#include "characters/vision/custom_enemy_patrol_type.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

class EnemyCharacter;
class CustomEnemyVision;

class CustomPatrol : public engine::Component {
  ENGINE_TYPE(CustomPatrol)

 public:
  static constexpr float kDefaultMoveAccuracy = 0.01f;  // metres
  static constexpr float kDefaultWaitDelay = 1.0f;      // seconds, scaled time
  static constexpr float kFacingDot = 0.9f;

  void Reflect(engine::FieldVisitor& v) override;

  CustomEnemyPatrolType PatrolType() const { return _type; }
  bool IsWaiting() const { return _isWaiting; }
  int CurrentPathIndex() const { return _currentPathIndex; }
  // The route walked, as built when the component started.
  const std::vector<engine::Ref<engine::SceneObject>>& Targets() const { return _targets; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BuildRoute();
  void GoToNextPoint();
  bool IsReached() const;
  void OnSwitchPlayerVision(bool isVisible);
  void CancelWait();
  void SubscribeVision();
  void UnsubscribeVision();
  CustomEnemyVision* Vision() const;

  CustomEnemyPatrolType _type = CustomEnemyPatrolType::None;
  engine::Ref<EnemyCharacter> _character;
  float _moveAccuracy = kDefaultMoveAccuracy;
  float _waitDelay = kDefaultWaitDelay;
  std::vector<engine::Ref<engine::SceneObject>> _patrolTargets;
  bool _isWaiting = false;
  int _currentPathIndex = -1;
  std::vector<engine::Ref<engine::SceneObject>> _targets;
  engine::RoutineHandle _currentHandle;
  engine::Ref<CustomEnemyVision> _subscribedVision;
};
