/*
 * Hands a group's type and its object list to a field visitor by name.
 */
#include "characters/player_object_info.h"

#include "engine/assets/field_visitor.h"

void PlayerObjectInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("Type", Type);
  v.Field("Objects", Objects);
}
