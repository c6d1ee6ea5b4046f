#pragma once
// The stand-still thrower of the throwing stage. It holds a blade at its
// weapon point (harmless while held), throws a copy of it at a point, turns
// its camera point towards the enemy it focuses on, and is killed when an
// enemy's body reaches its trigger volume.
//  - Thrown blades go under the level's spawn root and are destroyed after
//    `_thrownBladeLifeTime` seconds, so taps into the sky leave nothing behind.
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/template.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine
class WeaponBase;

class VantrelPlayer : public engine::Component {
  ENGINE_TYPE(VantrelPlayer)

 public:
  static constexpr const char* ThrowParameter = "Throw";
  static constexpr const char* kEnemyLayer = "EnemyCharacter";
  static constexpr glm::vec3 kNoTargetForward{0.0f, 0.0f, -1.0f};

  engine::Event<> OnKilled;

  void Reflect(engine::FieldVisitor& v) override;

  // Switches the thrower's object.
  void SetActive(bool isActive);
  // Aims the hands at the point and throws a copy of the held blade.
  void Fire(glm::vec3 point);
  // Turns the camera point towards the target over the focus time; no
  // target turns it to (0, 0, -1).
  void FocusOnTarget(engine::Transform* target);

  engine::Transform* CameraPoint() const;
  WeaponBase* Weapon() const;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::SceneObject> _cameraPoint;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::SceneObject> _handsPoint;
  std::shared_ptr<const engine::Template> _weaponTemplate;
  engine::Ref<engine::SceneObject> _weaponPoint;
  float _focusTime = 0.3f;  // seconds
  engine::Ref<engine::Collider> _mainCollider;
  float _thrownBladeLifeTime = 5.0f;  // seconds
  engine::Ref<WeaponBase> _weapon;
};
