#pragma once
// An authored group of particle systems that an animation or interface event
// can restart as one.
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"

class Effect : public engine::Component {
  ENGINE_TYPE(Effect)

 public:
  // Stops and restarts every listed system and the systems below each of them.
  void Replay();

  void Reflect(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
};
