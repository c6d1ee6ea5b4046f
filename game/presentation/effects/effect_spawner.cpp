/*
 * Exposes its spawn info to the field visitor and, on waking, switches off the source effect's
 * object if set.
 */
#include "presentation/effects/effect_spawner.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(EffectSpawner, engine::Component)

void EffectSpawner::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("info", info);
}

void EffectSpawner::Awake() {
  if (engine::ParticleSystem* source = info.SourceEffect.Get()) source->GetSceneObject().SetActive(false);
}
