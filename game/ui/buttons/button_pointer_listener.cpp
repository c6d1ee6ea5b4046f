/*
 * Forwards pointer presses and releases straight to the event bus under two authored keys, holding
 * no press state, so each callback sends by itself.
 */
#include "ui/buttons/button_pointer_listener.h"

#include "core/events/events_manager.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(ButtonPointerListener, engine::Component)

void ButtonPointerListener::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_downKey", _downKey);
  v.Field("_upKey", _upKey);
}

void ButtonPointerListener::OnPointerDown(engine::PointerEventData& /*data*/) { EventsManager::Instance().Send(_downKey); }

void ButtonPointerListener::OnPointerUp(engine::PointerEventData& /*data*/) { EventsManager::Instance().Send(_upKey); }
