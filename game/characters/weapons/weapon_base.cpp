/*
 * Registers the authored settings shared by weapons; the ready flag is runtime state and stays
 * out.
 */
#include "characters/weapons/weapon_base.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_ABSTRACT_TYPE(WeaponBase, engine::Component)

void WeaponBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_delayToFire", _delayToFire);
  v.Field("_type", _type);
}
