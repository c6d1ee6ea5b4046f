/*
 * Opens a door when the player touches the trigger and the subclass's CanOpen agrees. The base
 * contact handling runs before that question, and TryOpen makes the changes in one go, recording
 * the result in _isOpened.
 */
#include "world/triggers/open_door_trigger.h"

#include "engine/animation/animator.h"
#include "engine/assets/field_visitor.h"
#include "engine/physics/collider.h"

ENGINE_DEFINE_ABSTRACT_TYPE(OpenDoorTrigger, TriggerBase)

void OpenDoorTrigger::Reflect(engine::FieldVisitor& v) {
  TriggerBase::Reflect(v);
  v.Field("_doorAnimations", _doorAnimations);
  v.Field("_openObjectsSwitcher", _openObjectsSwitcher);
  v.Field("_collidersForDisableInSuccess", _collidersForDisableInSuccess);
}

void OpenDoorTrigger::PlayerTrigger() {
  TriggerBase::PlayerTrigger();
  TryOpen(CanOpen());
}

void OpenDoorTrigger::TryOpen(bool isSuccess) {
  if (!isSuccess) return;
  DisableTrigger();
  for (const engine::Ref<engine::Animator>& animation : _doorAnimations) {
    // Empty references are passed over here and below, so one missing animator or collider does
    // not keep the rest from working.
    if (engine::Animator* animator = animation.Get()) animator->SetTrigger(kOpenTrigger);
  }
  _openObjectsSwitcher.SwitchActivity(true);
  for (const engine::Ref<engine::Collider>& blocking : _collidersForDisableInSuccess) {
    if (engine::Collider* collider = blocking.Get()) collider->SetEnabled(false);
  }
  _isOpened = true;
}
