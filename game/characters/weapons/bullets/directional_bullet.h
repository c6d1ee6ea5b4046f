#pragma once
// A bullet that flies straight along its forward.
#include "characters/weapons/bullets/bullet_base.h"

class DirectionalBullet : public BulletBase {
  ENGINE_TYPE(DirectionalBullet)

 protected:
  void Update() override;
};
