#pragma once
// How a component spawns one effect, authored on that component.
#include "engine/particles/particle_system.h"
#include "engine/scene/ref.h"

namespace engine {
class FieldVisitor;
}

struct EffectSpawnInfo {
  // The authored, switched-off particle system copied for each spawn; its pose
  // is where the copy appears.
  engine::Ref<engine::ParticleSystem> SourceEffect;
  // Copy stays under the source's parent and moves with it; false: it is left
  // in the effects root where it was spawned.
  bool UseSourceTransform = true;
  bool ShouldAutoDestroy = true;  // back to its pool after LifeTime
  float LifeTime = 5.0f;          // seconds
  bool IsUnscaled = false;        // LifeTime and later delays in real time

  void Reflect(engine::FieldVisitor& v);
};
