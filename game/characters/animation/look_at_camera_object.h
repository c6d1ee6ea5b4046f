#pragma once
// Turns its object to face a target every frame (labels and bars face the
// camera rig, which the level hands out).
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class LookAtCameraObject : public engine::Component {
  ENGINE_TYPE(LookAtCameraObject)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  engine::Transform* LookTarget() const;
  void SetLookTarget(engine::Transform* target);

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::SceneObject> lookTarget;
};
