/*
 * Hands the four fields of a blow to a field visitor under their own names.
 */
#include "characters/health/damage_info.h"

#include "engine/assets/field_visitor.h"

void DamageInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("Damage", Damage);
  v.Field("ForceMultiplier", ForceMultiplier);
  v.Field("ForceDirection", ForceDirection);
  v.Field("DamagedRigidbody", DamagedRigidbody);
}
