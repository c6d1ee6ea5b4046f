/*
 * Walks an enemy towards its target, turns it to face that target and sweeps its view from side to
 * side on request. Each Update needs both a target and a control point; it first walks or stops,
 * then turns, then advances the sweep. The rotation speed left by one frame's turning decides
 * whether the next frame may walk. LookAround suspends walking and turning through the two check
 * flags, and the end of the sweep restores the defaults taken in Initialize.
 */
#include "characters/movement/movement_controller_enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/animation/character_animation_controller.h"
#include "characters/movement/yaw_angles.h"
#include "engine/assets/field_visitor.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_DEFINE_TYPE(MovementControllerEnemy, MovementControllerBase)

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();

// Steps towards target without overshooting: from 1 to 4 with a maxDelta of 2 it gives 3, then 4.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void MovementControllerEnemy::Reflect(engine::FieldVisitor& v) {
  MovementControllerBase::Reflect(v);
  v.Field("_acceleration", _acceleration);
  v.Field("_rotationVelocity", _rotationVelocity);
  v.Field("_minDistanceToTarget", _minDistanceToTarget);
  v.Field("_lookAroundTime", _lookAroundTime);
  v.Field("_lookAroundAngle", _lookAroundAngle);
  v.Field("_minRotationSpeedForMove", _minRotationSpeedForMove);
  v.Field("_lookAroundCount", _lookAroundCount);
  v.Field("_canMoving", _canMoving);
}

void MovementControllerEnemy::ValidateAuthoredValues(std::string& problems) {
  MovementControllerBase::ValidateAuthoredValues(problems);
  ClampAuthored(_acceleration, 0.0f, kFloatMax, "_acceleration", problems);
  ClampAuthored(_rotationVelocity, 0.0f, kFloatMax, "_rotationVelocity", problems);
  ClampAuthored(_minDistanceToTarget, 0.0f, kFloatMax, "_minDistanceToTarget", problems);
  // The lower bound keeps LookAround from dividing by zero.
  ClampAuthored(_lookAroundTime, kMinLookAroundTime, kFloatMax, "_lookAroundTime", problems);
  ClampAuthored(_lookAroundAngle, 0.0f, kMaxLookAroundAngle, "_lookAroundAngle", problems);
  if (_lookAroundCount < 0) {
    problems += " _lookAroundCount " + std::to_string(_lookAroundCount) + " -> 0;";
    _lookAroundCount = 0;
  }
  // Reported only, since there is no value to substitute; Update returns early without the point.
  if (_controlPoint.Get() == nullptr) problems += " no _controlPoint, the enemy cannot turn or walk;";
}

void MovementControllerEnemy::Initialize() {
  // Gives the constraints back before the base class makes the body simulated again, so it does
  // not come alive with every axis frozen.
  if (_isFrozen) {
    if (engine::Rigidbody* body = Rigidbody()) body->SetConstraints(_constraintsBeforeDispose);
    _isFrozen = false;
  }
  MovementControllerBase::Initialize();
  SetShouldCheckPosition(_canMoving);
  if (engine::Transform* point = ControlPoint()) _oldRotation = yaw_angles::Yaw(point->Rotation());
  _currentMinDistanceToTarget = _minDistanceToTarget;
  // Taken after _canMoving has been applied, so an enemy authored not to move stays put when a
  // look-around restores the defaults.
  _defaultShouldCheckPosition = _shouldCheckPosition;
  _defaultShouldCheckRotation = _shouldCheckRotation;
}

void MovementControllerEnemy::Dispose() {
  MovementControllerBase::Dispose();
  if (engine::Rigidbody* body = Rigidbody()) {
    // A second Dispose in a row would otherwise save FreezeAll itself, and Initialize would then
    // restore a frozen body.
    if (!_isFrozen) _constraintsBeforeDispose = body->Constraints();
    body->SetConstraints(engine::FreezeAll);
    _isFrozen = true;
  }
}

void MovementControllerEnemy::StopCharacter() {
  MovementControllerBase::StopCharacter();
  // Lets Update stop the character once instead of every frame; Walk clears it.
  _isStopped = true;
}

void MovementControllerEnemy::LookAround(bool isActive) {
  if (!isActive) {
    SetIsLookAround(false);
    _currentLookAroundCount = 0;
    RestoreDefaultChecks();
    return;
  }
  // A restart during a sweep skips this block, so OnLookAround is not raised again and the sweeps
  // already counted remain; only the speed and the centre facing are renewed.
  if (!_isLookAround) {
    SetIsLookAround(true);
    SetShouldCheckRotation(false);
    SetShouldCheckPosition(false);
  }
  // Each sweep is reckoned as the full width, twice the angle. With 45 degrees, 4 sweeps and 6
  // seconds this is 2 * 45 * 4 / 6 = 60 degrees per second.
  _lookAroundSpeed = 2.0f * _lookAroundAngle * static_cast<float>(_lookAroundCount) / _lookAroundTime;
  if (engine::Transform* point = ControlPoint()) _oldDirection = point->Rotation();
}

engine::Transform* MovementControllerEnemy::CurrentTarget() const {
  engine::SceneObject* target = _currentTarget.Get();
  return target ? &target->GetTransform() : nullptr;
}

void MovementControllerEnemy::SetCurrentTarget(engine::Transform* target) {
  _currentTarget = target ? &target->GetSceneObject() : nullptr;
}

void MovementControllerEnemy::SetIsLookAround(bool value) {
  _isLookAround = value;
  OnLookAround.Invoke(value);
}

void MovementControllerEnemy::SetRotationSpeed(float speed) {
  _rotationSpeed = speed;
  // The animation gets the magnitude only; the field keeps the sign of the turn.
  if (CharacterAnimationController* animation = AnimationController()) animation->SetRotationSpeed(std::abs(speed));
}

void MovementControllerEnemy::RestoreDefaultChecks() {
  SetShouldCheckPosition(_defaultShouldCheckPosition);
  SetShouldCheckRotation(_defaultShouldCheckRotation);
}

void MovementControllerEnemy::Update() {
  MovementControllerBase::Update();
  engine::Transform* target = CurrentTarget();
  // Returning here also skips the sweep, so a look-around advances only while a target is set.
  if (target == nullptr) {
    if (!_isStopped) StopCharacter();
    return;
  }
  engine::Transform* point = ControlPoint();
  if (point == nullptr) return;

  _direction = target->Position() - point->Position();
  // Height is ignored: a target straight above counts as distance 0.
  _direction.y = 0.0f;
  if (glm::length(_direction) > _currentMinDistanceToTarget && _shouldCheckPosition &&
      std::abs(_rotationSpeed) < _minRotationSpeedForMove) {  // a hard turn either way waits
    Walk();
  } else if (!_isStopped) {
    StopCharacter();
  }
  if (_shouldCheckRotation) Turn();
  if (_isLookAround) LookAroundStep();
}

void MovementControllerEnemy::Walk() {
  _isStopped = false;
  _direction = glm::normalize(_direction);
  _desiredVelocity = _direction * _speed;
  engine::Rigidbody* body = Rigidbody();
  const float currentSpeed = body ? glm::length(body->Velocity()) : 0.0f;
  // The body's present speed is pointed wholly along the new heading, so a change of direction
  // costs no speed. Walking along x at 2 with _speed 5 and a step of 0.5 gives 2.5 this frame.
  _velocity = _direction * currentSpeed;
  const float maxStep = _acceleration * engine::Engine::Current().GetTime().TimeScale();
  _velocity.x = MoveTowards(_velocity.x, _desiredVelocity.x, maxStep);
  _velocity.z = MoveTowards(_velocity.z, _desiredVelocity.z, maxStep);
  if (body) body->SetVelocity(_velocity);
  SetAnimationSpeed(_speed);
}

void MovementControllerEnemy::Turn() {
  // Relies on Update having checked both the control point and the target for null.
  engine::Transform& point = *ControlPoint();
  glm::vec3 toTarget = CurrentTarget()->Position() - point.Position();
  toTarget.y = 0.0f;
  const glm::quat wanted = yaw_angles::FacingRotation(toTarget);
  // The clamp keeps a long frame from turning past the target. A frame of 0.02 s with
  // _rotationVelocity 5 covers 0.1 of the remaining angle.
  const float factor = std::clamp(engine::Engine::Current().GetTime().DeltaTime() * _rotationVelocity, 0.0f, 1.0f);
  point.SetRotation(glm::slerp(point.Rotation(), wanted, factor));
  SetRotationSpeed(yaw_angles::Wrap(yaw_angles::Yaw(point.Rotation()) - _oldRotation));
  // Stores the wanted yaw, not the one reached, so the next rotation speed compares the facing
  // with this heading. If 90 was wanted and the next frame reaches 18, the speed is -72 and Update
  // holds the enemy still.
  _oldRotation = yaw_angles::Yaw(wanted);
}

void MovementControllerEnemy::LookAroundStep() {
  engine::Transform& point = *ControlPoint();
  // Measured from the facing the sweep started at, so a bound past yaw 0 or 360 is still reached.
  const float offset = yaw_angles::Wrap(yaw_angles::Yaw(point.Rotation()) - yaw_angles::Yaw(_oldDirection));
  if (!_isLeftRotation) {
    _lookAroundSpeed = std::abs(_lookAroundSpeed);
    // With a start yaw of 350 and an angle of 45, a yaw of 40 gives -310, wrapped to 50, which is
    // past the bound and starts the left sweep.
    if (offset > _lookAroundAngle) {
      _isLeftRotation = true;
      ++_currentLookAroundCount;
    }
  }
  // Not an else: a sweep that has just flipped gets its negative speed in this same frame.
  if (_isLeftRotation) {
    _lookAroundSpeed = -std::abs(_lookAroundSpeed);
    if (offset < -_lookAroundAngle) {
      _isLeftRotation = false;
      ++_currentLookAroundCount;
    }
  }
  if (_currentLookAroundCount >= _lookAroundCount) {
    SetIsLookAround(false);
    _currentLookAroundCount = 0;
    RestoreDefaultChecks();
  }
  const float turn = _lookAroundSpeed * engine::Engine::Current().GetTime().DeltaTime();
  point.SetRotation(yaw_angles::AboutVertical(turn) * point.Rotation());
  // LookAround switches Turn off, so the sweep has to supply the rotation speed itself.
  SetRotationSpeed(turn);
}
