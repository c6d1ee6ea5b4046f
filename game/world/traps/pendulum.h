#pragma once
// A pendulum that swings about its z axis between _angle degrees to either
// side of its starting pose. After _startDelay it first turns out to one
// extreme at _speed degrees per physics step, then swings back and forth with
// angular frequency _speed (radians per second of game time).
//  - It keeps the physics step at 0.02 seconds of real time whatever the time
//    scale, so the swing stays smooth in slow motion.
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

class Pendulum : public engine::Component {
  ENGINE_TYPE(Pendulum)

 public:
  static constexpr float kDefaultAngle = 90.0f;  // degrees
  static constexpr float kDefaultSpeed = 1.5f;
  static constexpr float kRealPhysicsStep = 0.02f;  // seconds

  void Reflect(engine::FieldVisitor& v) override;

  bool IsWorking() const { return _working; }
  glm::quat StartRotation() const { return _qStart; }
  glm::quat EndRotation() const { return _qEnd; }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  static void MatchPhysicsStepToTimeScale();

  float _angle = kDefaultAngle;
  float _speed = kDefaultSpeed;
  float _startDelay = 0.0f;
  glm::quat _qStart{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _qEnd{1.0f, 0.0f, 0.0f, 0.0f};
  float _startTime = 0.0f;
  bool _work = false;
  bool _working = false;
};
