#pragma once
// An enemy's legs: walks towards CurrentTarget with a per-frame acceleration,
// stops short of it by CurrentMinDistanceToTarget, turns the control point
// smoothly towards it, and can sweep its view left and right a few times
// (look-around) after losing the player.
//  - Yaw differences are wrapped into [-180, 180) so that turning and sweeping
//    across yaw 0 behave as anywhere else.
//  - The acceleration is a per-frame step scaled by the time scale, not by the
//    frame time.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "characters/movement/movement_controller_base.h"
#include "engine/core/event.h"

class MovementControllerEnemy : public MovementControllerBase {
  ENGINE_TYPE(MovementControllerEnemy)

 public:
  static constexpr float kDefaultMinRotationSpeedForMove = 2.0f;  // degrees per frame
  // Look-around sweeps stay inside a half turn either way.
  static constexpr float kMaxLookAroundAngle = 179.0f;  // degrees
  static constexpr float kMinLookAroundTime = 0.01f;    // seconds

  // Raised whenever IsLookAround is written.
  engine::Event<bool> OnLookAround;

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  // Also freezes every position and rotation axis of the body.
  void Dispose() override;
  void StopCharacter() override;

  // true starts (or restarts from the current facing) a sweep; false ends it.
  void LookAround(bool isActive);
  void ResetMinDistanceToTarget() { _currentMinDistanceToTarget = _minDistanceToTarget; }

  // The object walked towards; null stands still.
  engine::Transform* CurrentTarget() const;
  void SetCurrentTarget(engine::Transform* target);
  bool ShouldCheckRotation() const { return _shouldCheckRotation; }
  void SetShouldCheckRotation(bool value) { _shouldCheckRotation = value; }
  bool ShouldCheckPosition() const { return _shouldCheckPosition; }
  void SetShouldCheckPosition(bool value) { _shouldCheckPosition = value; }
  float CurrentMinDistanceToTarget() const { return _currentMinDistanceToTarget; }  // metres
  void SetCurrentMinDistanceToTarget(float distance) { _currentMinDistanceToTarget = distance; }
  bool IsLookAround() const { return _isLookAround; }
  bool IsStopped() const { return _isStopped; }
  int CurrentLookAroundCount() const { return _currentLookAroundCount; }

 protected:
  void Update() override;
  void ValidateAuthoredValues(std::string& problems) override;

 private:
  void SetIsLookAround(bool value);
  void SetRotationSpeed(float speed);
  void RestoreDefaultChecks();
  void Walk();
  void Turn();
  void LookAroundStep();

  // Authored.
  float _acceleration = 0.0f;       // metres/second per frame at time scale 1
  float _rotationVelocity = 0.0f;   // slerp factor per second
  float _minDistanceToTarget = 0.0f;  // metres
  float _lookAroundTime = 1.0f;     // seconds for the whole look-around
  float _lookAroundAngle = 0.0f;    // degrees either side
  float _minRotationSpeedForMove = kDefaultMinRotationSpeedForMove;
  int _lookAroundCount = 0;         // sweeps
  bool _canMoving = true;

  // State.
  bool _isStopped = false;
  bool _isLookAround = false;
  bool _defaultShouldCheckPosition = true;
  bool _defaultShouldCheckRotation = true;
  bool _isLeftRotation = false;
  glm::vec3 _desiredVelocity{0.0f};
  glm::vec3 _direction{0.0f};
  glm::vec3 _velocity{0.0f};
  float _rotationSpeed = 0.0f;  // degrees this frame, signed
  float _oldRotation = 0.0f;    // yaw, degrees
  float _lookAroundSpeed = 0.0f;  // degrees/second
  int _currentLookAroundCount = 0;
  glm::quat _oldDirection{1.0f, 0.0f, 0.0f, 0.0f};

  engine::Ref<engine::SceneObject> _currentTarget;
  bool _shouldCheckRotation = true;
  bool _shouldCheckPosition = true;
  float _currentMinDistanceToTarget = 0.0f;
  // The body's constraints before Dispose froze it, given back by Initialize.
  uint32_t _constraintsBeforeDispose = 0;
  bool _isFrozen = false;
};
