#pragma once
// Lists every particle system of an effect template, filled in when authored.
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"

class ParticleContainer : public engine::Component {
  ENGINE_TYPE(ParticleContainer)

 public:
  const std::vector<engine::Ref<engine::ParticleSystem>>& Particles() const { return _particles; }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> _particles;
};
