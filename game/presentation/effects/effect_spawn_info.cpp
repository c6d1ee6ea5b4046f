/*
 * Passes the spawn settings to a field visitor, each under the name of its member.
 */
#include "presentation/effects/effect_spawn_info.h"

#include "engine/assets/field_visitor.h"

void EffectSpawnInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("SourceEffect", SourceEffect);
  v.Field("UseSourceTransform", UseSourceTransform);
  v.Field("ShouldAutoDestroy", ShouldAutoDestroy);
  v.Field("LifeTime", LifeTime);
  v.Field("IsUnscaled", IsUnscaled);
}
