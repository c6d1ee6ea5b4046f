#pragma once
// The enemy's side of its sight: starts and stops the cone and shows the two
// markers, the alert one while the enemy targets the player and the search one
// while it looks around for it.
#include "core/i_full_inititable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CustomEnemyVision;
class EnemyCharacter;

class CustomEnemyVisionController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CustomEnemyVisionController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;

  ::CustomEnemyVision* CustomEnemyVision() const { return _customEnemyVision.Get(); }
  engine::SceneObject* AlertObject() const { return _alertObject.Get(); }
  engine::SceneObject* FindObject() const { return _findObject.Get(); }

 private:
  void OnSwitchTargeting(bool isTargeting);
  void OnLookAround(bool isLookAround);
  void HideMarkers();

  engine::Ref<::CustomEnemyVision> _customEnemyVision;
  engine::Ref<EnemyCharacter> _enemyCharacter;
  engine::Ref<engine::SceneObject> _alertObject;
  engine::Ref<engine::SceneObject> _findObject;
};
