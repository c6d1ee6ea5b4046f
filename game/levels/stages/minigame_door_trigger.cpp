/*
 * Waits for its stage trigger's OnComplete, opens the door through TryOpen(true) and then stops
 * listening.
 */
#include "levels/stages/minigame_door_trigger.h"

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "levels/stages/minigame_trigger.h"

ENGINE_DEFINE_TYPE(MinigameDoorTrigger, OpenDoorTrigger)

void MinigameDoorTrigger::Reflect(engine::FieldVisitor& v) {
  OpenDoorTrigger::Reflect(v);
  v.Field("_trigger", _trigger);
}

void MinigameDoorTrigger::Start() {
  OpenDoorTrigger::Start();
  MinigameTrigger* trigger = _trigger.Get();
  if (!trigger) {
    engine::LogWarning("Stage door '" + Name() + "' has no stage trigger; it never opens");
    return;
  }
  trigger->OnComplete.Add(this, &MinigameDoorTrigger::OnStageCompleted);
  // Records that the listener was really added; without a trigger it stays false and Unsubscribe
  // does nothing.
  _isSubscribed = true;
}

void MinigameDoorTrigger::OnDestroy() {
  Unsubscribe();
  OpenDoorTrigger::OnDestroy();
}

void MinigameDoorTrigger::OnStageCompleted() {
  TryOpen(true);
  Unsubscribe();
}

void MinigameDoorTrigger::Unsubscribe() {
  // Runs after the opening and again on destruction, so the second call must be harmless. The
  // trigger may also be gone before the door.
  if (!_isSubscribed) return;
  _isSubscribed = false;
  if (MinigameTrigger* trigger = _trigger.Get()) trigger->OnComplete.Remove(this, &MinigameDoorTrigger::OnStageCompleted);
}
