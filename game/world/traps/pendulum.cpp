/*
 * Swings an object between two rotations worked out once in Start. After the delay sets _work,
 * FixedUpdate runs in two phases: a turn from the starting pose to _qEnd, then, once _working is
 * set, a sine swing between both ends. The swing begins at _qEnd, so the phases join without a
 * jump.
 */
#include "world/traps/pendulum.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "core/delay_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/euler_angles.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(Pendulum, engine::Component)

namespace {

// An Euler z angle kept within -180..180.
float WrapAngle(float degrees) {
  // For example 170 + 90 = 260 becomes -100, the same direction.
  if (degrees > 180.0f) return degrees - 360.0f;
  if (degrees < -180.0f) return degrees + 360.0f;
  return degrees;
}

// At most maxDegrees of turn from `from` towards `to`.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
  const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
  // Returning the target itself avoids overshooting and a division by zero.
  if (angle <= maxDegrees || angle <= 0.0f) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

void Pendulum::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_angle", _angle);
  v.Field("_speed", _speed);
  v.Field("_startDelay", _startDelay);
}

void Pendulum::MatchPhysicsStepToTimeScale() {
  engine::Time& time = engine::Engine::Current().GetTime();
  // At time scale 0.5 the step becomes 0.01 game seconds, still 0.02 real ones.
  time.SetFixedDeltaTime(time.TimeScale() * kRealPhysicsStep);
}

void Pendulum::Awake() { MatchPhysicsStepToTimeScale(); }

void Pendulum::Start() {
  const glm::vec3 euler = GetTransform().EulerAngles();
  _qStart = engine::EulerToQuat({euler.x, euler.y, WrapAngle(euler.z + _angle)});
  _qEnd = engine::EulerToQuat({euler.x, euler.y, WrapAngle(euler.z - _angle)});
  DelayManager::Instance().ExecuteInTime(_startDelay, [this] { _work = true; }, this);
}

void Pendulum::FixedUpdate() {
  if (!_work) return;
  engine::Transform& transform = GetTransform();
  if (!_working) {
    const glm::quat turned = RotateTowards(transform.Rotation(), _qEnd, _speed);
    transform.SetRotation(turned);
    // Compared as rotations: Euler angles name one pose in more than one way.
    if (glm::degrees(glm::angle(glm::normalize(glm::inverse(turned) * _qEnd))) < 0.1f) _working = true;
    return;
  }
  // Repeated while swinging, since the time scale can change after Awake.
  MatchPhysicsStepToTimeScale();
  _startTime += engine::Engine::Current().GetTime().FixedDeltaTime();
  // The quarter-turn offset makes the sine 1 at time zero, so t starts at 1, which is _qEnd. At
  // speed 1.5, t reaches 0, and so _qStart, about 2.09 seconds later.
  const float t = (std::sin(_startTime * _speed + glm::half_pi<float>()) + 1.0f) * 0.5f;
  // Blending two unit quaternions linearly shortens the result, hence the normalize.
  transform.SetRotation(glm::normalize(glm::lerp(_qStart, _qEnd, t)));
}
