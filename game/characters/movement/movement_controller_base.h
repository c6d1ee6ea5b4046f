#pragma once
// Moves a character: drives its physics body (one rigid body with a main
// collider) and turns the control point, the object whose rotation is the
// character's facing.
//  - Inactive: body kinematic, main collider off, component disabled. Active:
//    body simulated, collider on, component enabled. Initialize/Dispose switch
//    all of it; SwitchActivity only the body and collider (and, on the player,
//    the input subscription).
//  - Automatic facing: while something else carries the character (the level
//    start jump, a movement trigger's path) its centre point faces the way it
//    is being carried.
//  - Runs in the per-frame update, reading frame time and time scale.
#include <string>

#include <glm/glm.hpp>

#include "core/i_full_inititable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

class CharacterBase;
class CharacterAnimationController;

class MovementControllerBase : public engine::Component, public IFullInititable {
  ENGINE_TYPE(MovementControllerBase)

 public:
  // Carried positions closer than this per axis are not a direction yet.
  static constexpr float kAutomaticFacingThreshold = 0.01f;  // metres

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;
  // Stops the body and its animation.
  virtual void StopCharacter();
  virtual void SwitchActivity(bool isActive);

  bool IsAutomaticForwardControl() const { return _isAutomaticForwardControl; }
  // Also takes the current position as the start of the carried path.
  void SetIsAutomaticForwardControl(bool isAutomatic);

  engine::Rigidbody* Rigidbody() const;
  engine::Collider* MainCollider() const;
  // May be null on a badly authored figure; the turning steps then skip.
  engine::Transform* ControlPoint() const;
  CharacterBase* Character() const;
  float Speed() const { return _speed; }  // metres/second

 protected:
  // Automatic facing; subclasses that override call it first.
  void Update() override;

  // The character's animation controller, when it has one.
  CharacterAnimationController* AnimationController() const;
  void SetAnimationSpeed(float speed) const;
  // Clamps authored values that are out of range, adding "name value -> used"
  // to problems; Initialize reports them in one warning, the first time only.
  virtual void ValidateAuthoredValues(std::string& problems);
  static void ClampAuthored(float& value, float min, float max, const char* name, std::string& problems);

  engine::Ref<CharacterBase> _character;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::Collider> _mainCollider;
  engine::Ref<engine::SceneObject> _controlPoint;
  float _speed = 0.0f;  // metres/second
  bool _isAutomaticForwardControl = false;
  glm::vec3 _prevPosition{0.0f};

 private:
  bool _validated = false;
};
