/*
 * Subscribes to a list of button listeners on enable and unsubscribes on disable. Events arrive at
 * the private Handle methods, which call the virtual steps, so a subclass overrides those steps
 * and leaves the wiring alone.
 */
#include "ui/components/dynamic_component_base.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(DynamicComponentBase, engine::Component)

void DynamicComponentBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_buttonListeners", _buttonListeners);
}

void DynamicComponentBase::OnEnable() {
  for (const engine::Ref<ButtonListener>& ref : _buttonListeners) {
    if (ButtonListener* listener = ref.Get()) {
      listener->EventPointerDown.Add(this, &DynamicComponentBase::HandleDown);
      listener->EventPointerClick.Add(this, &DynamicComponentBase::HandleClick);
      listener->EventPointerUp.Add(this, &DynamicComponentBase::HandleUp);
    }
  }
}

// Mirrors OnEnable pair by pair; an event added there but not removed here would fire twice after
// re-enabling. Destroyed listeners are skipped.
void DynamicComponentBase::OnDisable() {
  for (const engine::Ref<ButtonListener>& ref : _buttonListeners) {
    if (ButtonListener* listener = ref.Get()) {
      listener->EventPointerDown.Remove(this, &DynamicComponentBase::HandleDown);
      listener->EventPointerClick.Remove(this, &DynamicComponentBase::HandleClick);
      listener->EventPointerUp.Remove(this, &DynamicComponentBase::HandleUp);
    }
  }
}
