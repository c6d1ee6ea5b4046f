#pragma once
// A particle system that authored events switch on and off through the last
// such component loaded.
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"

class CompleteParticles : public engine::Component {
  ENGINE_TYPE(CompleteParticles)

 public:
  // Null until one has loaded, or once the last loaded was destroyed.
  static CompleteParticles* Instance() { return instance.Get(); }

  // Plays or stops its system; nothing when it has none.
  void SetActiveParticles(bool isActive);

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<CompleteParticles> instance;

  engine::Ref<engine::ParticleSystem> particle;
};
