/*
 * Hands the authored list of particle systems to the field visitor by name.
 */
#include "presentation/effects/particle_container.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(ParticleContainer, engine::Component)

void ParticleContainer::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_particles", _particles);
}
