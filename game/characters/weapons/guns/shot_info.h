#pragma once
// One muzzle of a gun: where its bullets leave from.
#include "engine/animation/animator.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {
class FieldVisitor;
}

struct ShotInfo {
  engine::Ref<engine::Animator> Animator;  // authored beside the muzzle; nothing drives it
  engine::Ref<engine::SceneObject> BulletSpawnPoint;

  void Reflect(engine::FieldVisitor& v);
};
