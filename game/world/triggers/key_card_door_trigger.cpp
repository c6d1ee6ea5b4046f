/*
 * Allows the door to open when the current level confirms the cards for each condition in turn.
 */
#include "world/triggers/key_card_door_trigger.h"

#include "engine/assets/field_visitor.h"
#include "levels/level_base.h"

ENGINE_DEFINE_TYPE(KeyCardDoorTrigger, OpenDoorTrigger)

void KeyCardDoorTrigger::Reflect(engine::FieldVisitor& v) {
  OpenDoorTrigger::Reflect(v);
  v.Field("_openConditions", _openConditions);
}

bool KeyCardDoorTrigger::CanOpen() {
  // A door without conditions opens even when no level is being played.
  if (_openConditions.empty()) return true;
  LevelBase* level = CurrentLevel();
  if (!level) return false;
  for (const OpenKeyCardInfo& condition : _openConditions) {
    if (!level->HasCard(condition.Type, condition.Count, true)) return false;
  }
  return true;
}
