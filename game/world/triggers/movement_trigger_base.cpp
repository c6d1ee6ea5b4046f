/*
 * Carries the player along a spline from contact to landing. PlayerTrigger lets the base find the
 * player, then SetupMove takes control away and sets _currentSpline, which doubles as the
 * travelling flag. From then on FixedUpdate advances _progress through StepMove until it passes 1,
 * and FinishMove clears the state and gives movement back. Subclasses supply the pose through
 * SetAnimation and may extend FinishMove.
 */
#include "world/triggers/movement_trigger_base.h"

#include "characters/movement/movement_controller_base.h"
#include "characters/movement/spline.h"
#include "characters/player_character.h"
#include "core/utils/bezier_utils.h"
#include "core/utils/layer_names.h"
#include "core/utils/layer_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_ABSTRACT_TYPE(MovementTriggerBase, TriggerBase)

namespace {

engine::Rigidbody* BodyOf(PlayerCharacter& player) {
  MovementControllerBase* movement = player.MovementController();
  return movement ? movement->Rigidbody() : nullptr;
}

}  // namespace

void MovementTriggerBase::Reflect(engine::FieldVisitor& v) {
  TriggerBase::Reflect(v);
  v.Field("_moveSpline", _moveSpline);
}

bool MovementTriggerBase::IsMoving() const { return _currentSpline.Get() != nullptr; }

void MovementTriggerBase::PlayerTrigger() {
  TriggerBase::PlayerTrigger();
  // The base call above still runs for a contact in mid-travel; just the setup is skipped.
  if (!IsMoving()) SetupMove();
}

void MovementTriggerBase::SetupMove() {
  PlayerCharacter* player = _player.Get();
  Spline* spline = _moveSpline.Get();
  if (!player) return;
  if (!spline) {
    engine::LogWarning("Movement trigger '" + Name() + "' has no spline; the player is not carried");
    return;
  }
  player->SwitchIdleEffectActivity(false);
  player->SwitchCharacterAvailability(false, CharacterActivityType::Move);
  if (MovementControllerBase* movement = player->MovementController()) movement->SetIsAutomaticForwardControl(true);
  // Must come before SnapLandingPoint, which reads the curve through _currentSpline.
  _currentSpline = spline;
  if (engine::SceneObject* start = spline->BezierData().Point1.Get()) {
    // The curve's first point moves to where the player stands, so the travel starts without a
    // jump.
    start->GetTransform().SetPosition(player->GetTransform().Position());
  }
  // Still true here on the first contact, because the base clears it at the end of the frame.
  if (IsFirstCollide()) SnapLandingPoint();
  SetAnimation(true);
}

void MovementTriggerBase::SnapLandingPoint() {
  engine::SceneObject* landing = _currentSpline->BezierData().Point3.Get();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  if (!landing || !physics) return;
  engine::RaycastHit hit;
  // Triggers are ignored so that the ray does not stop on a trigger volume above the ground.
  // Without a hit the authored landing point stays.
  if (physics->RayCast(landing->GetTransform().Position(), glm::vec3(0.0f, -1.0f, 0.0f), &hit, kGroundRayLength,
                       LayerUtills::GetLayerMask(LayerNames::Default), engine::QueryTriggers::Ignore)) {
    landing->GetTransform().SetPosition(hit.point);
  }
}

void MovementTriggerBase::FixedUpdate() {
  if (!IsMoving()) return;
  // The finish comes one physics step after _progress passes 1, when the last position has already
  // been set.
  if (_progress > 1.0f) {
    FinishMove();
    return;
  }
  StepMove(engine::Engine::Current().GetTime().FixedDeltaTime());
}

void MovementTriggerBase::StepMove(float deltaTime) {
  const Spline& spline = *_currentSpline.Get();
  const float speed = spline.MoveSpeed();
  const glm::vec3 ahead = BezierUtils::GetPoint(spline.BezierData(), _progress + deltaTime * speed);
  const float distance = glm::length(ahead - _oldSplinePosition);
  // A step that would not move along the curve keeps the plain parameter rate.
  _correctionCoefficientSpeed = distance > 0.0f ? speed / distance : 1.0f;
  _progress += deltaTime * speed * _correctionCoefficientSpeed;
  const glm::vec3 point = BezierUtils::GetPoint(spline.BezierData(), _progress);
  _oldSplinePosition = point;
  PlayerCharacter* player = _player.Get();
  // _progress has already advanced, so a trip whose player is gone still runs to its end.
  if (!player) return;
  if (engine::Rigidbody* body = BodyOf(*player)) {
    body->GetTransform().SetPosition(point);
  } else {
    player->GetTransform().SetPosition(point);
  }
}

void MovementTriggerBase::FinishMove() {
  // Cleared before the player check, so the trigger can be used again even if the player is gone.
  _progress = 0.0f;
  _currentSpline.Reset();
  PlayerCharacter* player = _player.Get();
  if (!player) return;
  // Leaves no old velocity to push the player on once control returns.
  if (engine::Rigidbody* body = BodyOf(*player)) body->SetVelocity(glm::vec3(0.0f));
  player->SwitchIdleEffectActivity(true);
  player->SwitchCharacterAvailability(true, CharacterActivityType::Move);
  SetAnimation(false);
}
