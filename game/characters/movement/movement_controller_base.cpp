/*
 * Switches a character's body, collider and component between active and inactive, and turns its
 * centre point while something else carries it. Initialize checks the authored values once and
 * then activates; Dispose stops the body and deactivates. StopCharacter, SwitchActivity and
 * ValidateAuthoredValues are virtual, so these sequences also run the subclass steps. Update works
 * only in automatic mode, comparing the position with the last one it accepted.
 */
#include "characters/movement/movement_controller_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/animation/character_animation_controller.h"
#include "characters/character_base.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_DEFINE_TYPE(MovementControllerBase, engine::Component)

void MovementControllerBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_character", _character);
  v.Field("_rigidbody", _rigidbody);
  v.Field("_mainCollider", _mainCollider);
  v.Field("_controlPoint", _controlPoint);
  v.Field("_speed", _speed);
  v.Field("_isAutomaticForwardControl", _isAutomaticForwardControl);
}

void MovementControllerBase::Initialize() {
  if (!_validated) {
    _validated = true;
    std::string problems;
    ValidateAuthoredValues(problems);
    if (!problems.empty()) engine::LogWarning(GetSceneObject().Name() + ": authored movement values out of range:" + problems);
  }
  SwitchActivity(true);
  SetEnabled(true);
}

void MovementControllerBase::Dispose() {
  if (engine::Rigidbody* body = Rigidbody()) {
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetVelocity(glm::vec3(0.0f));
  }
  SetEnabled(false);
  // Reaches StopCharacter through the virtual call, so a subclass's own stop step and the
  // animation reset happen here too.
  SwitchActivity(false);
}

void MovementControllerBase::StopCharacter() {
  if (engine::Rigidbody* body = Rigidbody()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  SetAnimationSpeed(0.0f);
}

void MovementControllerBase::SwitchActivity(bool isActive) {
  if (engine::Collider* collider = MainCollider()) collider->SetEnabled(isActive);
  // Stopped while still simulated, so the zero velocity reaches the live body.
  if (!isActive) StopCharacter();
  if (engine::Rigidbody* body = Rigidbody()) body->SetKinematic(!isActive);
  // Activation ends automatic facing, and the setter also moves the reference position to where
  // the character now stands.
  if (isActive) SetIsAutomaticForwardControl(false);
}

void MovementControllerBase::SetIsAutomaticForwardControl(bool isAutomatic) {
  _isAutomaticForwardControl = isAutomatic;
  // Without this the first Update would measure from an old position and face along a jump that
  // was never part of the carried path.
  _prevPosition = GetTransform().Position();
}

engine::Rigidbody* MovementControllerBase::Rigidbody() const { return _rigidbody.Get(); }

engine::Collider* MovementControllerBase::MainCollider() const { return _mainCollider.Get(); }

engine::Transform* MovementControllerBase::ControlPoint() const {
  engine::SceneObject* point = _controlPoint.Get();
  return point ? &point->GetTransform() : nullptr;
}

CharacterBase* MovementControllerBase::Character() const { return _character.Get(); }

void MovementControllerBase::Update() {
  if (!_isAutomaticForwardControl) return;
  const glm::vec3 position = GetTransform().Position();
  const glm::vec3 moved = position - _prevPosition;
  // Returns without touching _prevPosition, so slow movement adds up. At 0.004 per frame along x
  // the differences are 0.004, 0.008 and then 0.012, which passes the threshold on the third
  // frame.
  if (std::abs(moved.x) < kAutomaticFacingThreshold && std::abs(moved.y) < kAutomaticFacingThreshold &&
      std::abs(moved.z) < kAutomaticFacingThreshold) {
    return;
  }
  CharacterBase* character = Character();
  engine::Transform* centerPoint = character ? character->CenterPoint() : nullptr;
  // A purely vertical move has no heading to face.
  if (centerPoint && (moved.x != 0.0f || moved.z != 0.0f)) centerPoint->SetForward({moved.x, 0.0f, moved.z});
  // Also advanced after a purely vertical move, so each accepted step is measured from the one
  // before.
  _prevPosition = position;
}

CharacterAnimationController* MovementControllerBase::AnimationController() const {
  CharacterBase* character = Character();
  return character ? character->CharacterAnimationController() : nullptr;
}

void MovementControllerBase::SetAnimationSpeed(float speed) const {
  if (CharacterAnimationController* animation = AnimationController()) animation->SetSpeed(speed);
}

void MovementControllerBase::ValidateAuthoredValues(std::string& problems) {
  ClampAuthored(_speed, 0.0f, std::numeric_limits<float>::max(), "_speed", problems);
}

void MovementControllerBase::ClampAuthored(float& value, float min, float max, const char* name,
                                           std::string& problems) {
  // NaN fails both comparisons and so falls through to the correction.
  if (value >= min && value <= max) return;
  // std::clamp would hand NaN back unchanged, hence the separate case that uses min. A _speed of
  // -3 becomes 0 and is reported as "-3.000000 -> 0.000000".
  const float used = std::isnan(value) ? min : std::clamp(value, min, max);
  problems += std::string(" ") + name + " " + std::to_string(value) + " -> " + std::to_string(used) + ";";
  value = used;
}
