/*
 * Flies a bullet along its own forward, unless the base hit test has just ended it.
 */
#include "characters/weapons/bullets/directional_bullet.h"

#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(DirectionalBullet, BulletBase)

void DirectionalBullet::Update() {
  BulletBase::Update();
  if (GetSceneObject().IsDestroyRequested()) return;
  Move(GetTransform().Forward(), _speed * engine::Engine::Current().GetTime().DeltaTime());
}
