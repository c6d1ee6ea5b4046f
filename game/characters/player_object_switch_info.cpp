/*
 * Hands a switch's group type and wanted state to a field visitor by name.
 */
#include "characters/player_object_switch_info.h"

#include "engine/assets/field_visitor.h"

void PlayerObjectSwitchInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("Type", Type);
  v.Field("IsActive", IsActive);
}
