#pragma once
// Turns the first-person player towards the enemies it meets: the first
// sliceable enemy body that enters this trigger becomes the look target of the
// camera and the walk, and stays it (even after the enemy dies) until
// DefaultLookTarget hands the camera back its default target.
//  - Body colliders marked with KillComponent are ignored.
//  - Without an authored camera it uses the camera of the player's level; the
//    player is the authored one, else the nearest above this object.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class CameraController;
class EnemyCharacter;
class PlayerCharacterFirstPerson;

class LookController : public engine::Component {
  ENGINE_TYPE(LookController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void OnTriggerEnter(engine::Collider& other) override;

  // Forgets the current look target; the camera looks along the default one.
  void DefaultLookTarget();

  // Null while the default target is in use.
  engine::Transform* CurrentLookTarget() const;

 private:
  ::CameraController* Camera() const;
  PlayerCharacterFirstPerson* Player() const;
  void LookAt(engine::Transform& point);

  // The enemy whose sliceable body `other` is, when the look may turn to it.
  static EnemyCharacter* LookableEnemy(engine::Collider& other);
  // The enemy's LookObject, else the enemy itself.
  static engine::Transform& LookPoint(EnemyCharacter& enemy);

  engine::Ref<::CameraController> _cameraController;
  engine::Ref<engine::SceneObject> _lookTarget;
  engine::Ref<PlayerCharacterFirstPerson> _player;
  engine::Ref<engine::SceneObject> _currentLookTarget;
};
