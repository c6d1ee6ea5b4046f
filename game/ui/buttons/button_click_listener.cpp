/*
 * Bridges a button to the event bus: Awake settles which button is meant, and the enable and
 * disable steps add and remove one click subscription.
 */
#include "ui/buttons/button_click_listener.h"

#include "core/events/events_manager.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(ButtonClickListener, engine::Component)

void ButtonClickListener::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_key", _key);
  v.Field("_button", _button);
}

void ButtonClickListener::Awake() {
  // A button set in the data wins; the lookup only fills an empty reference.
  if (!_button) _button = engine::Ref<engine::Button>(GetSceneObject().GetComponent<engine::Button>());
}

void ButtonClickListener::OnEnable() {
  if (engine::Button* button = _button.Get()) button->OnClick.Add(this, &ButtonClickListener::OnClick);
}

void ButtonClickListener::OnDisable() {
  // Undoes the subscription from OnEnable, so re-enabling does not stack a second send per click.
  if (engine::Button* button = _button.Get()) button->OnClick.Remove(this, &ButtonClickListener::OnClick);
}

void ButtonClickListener::OnClick() { EventsManager::Instance().Send(_key); }
