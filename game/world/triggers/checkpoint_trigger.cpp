/*
 * Passes the player's contact on to the level as a checkpoint save.
 */
#include "world/triggers/checkpoint_trigger.h"

#include "levels/level_base.h"

ENGINE_DEFINE_TYPE(CheckpointTrigger, TriggerBase)

void CheckpointTrigger::PlayerTrigger() {
  TriggerBase::PlayerTrigger();
  if (LevelBase* level = CurrentLevel()) level->SaveCheckPoint();
}
