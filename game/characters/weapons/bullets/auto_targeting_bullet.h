#pragma once
// A bullet that homes on its target's position without turning: it keeps
// looking ahead along its own forward. Without a target it stands still.
#include "characters/weapons/bullets/bullet_base.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

class AutoTargetingBullet : public BulletBase {
  ENGINE_TYPE(AutoTargetingBullet)

 public:
  engine::Transform* Target() const;
  void SetTarget(engine::Transform* target);

 protected:
  void Update() override;

 private:
  engine::Ref<engine::SceneObject> _target;
};
