/*
 * Passes the player's contact on to the level, which is then completed.
 */
#include "world/triggers/finish_trigger.h"

#include "levels/level_base.h"

ENGINE_DEFINE_TYPE(FinishTrigger, TriggerBase)

void FinishTrigger::PlayerTrigger() {
  TriggerBase::PlayerTrigger();
  if (LevelBase* level = CurrentLevel()) level->CompleteLevel();
}
