/*
 * Plays or stops the referenced particle system on request and publishes the component as the
 * shared instance when it wakes.
 */
#include "presentation/effects/complete_particles.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(CompleteParticles, engine::Component)

void CompleteParticles::SetActiveParticles(bool isActive) {
  engine::ParticleSystem* system = particle.Get();
  if (system == nullptr) return;
  if (isActive) {
    system->Play();
  } else {
    system->Stop();
  }
}

void CompleteParticles::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("particle", particle);
}

// Replaces an earlier instance, which does not come back when this one is destroyed.
void CompleteParticles::Awake() { instance = engine::Ref<CompleteParticles>(this); }
