/*
 * Exposes a condition's card type and count to the field visitor.
 */
#include "world/triggers/open_key_card_info.h"

#include "engine/assets/field_visitor.h"

void OpenKeyCardInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("Type", Type);
  v.Field("Count", Count);
}
