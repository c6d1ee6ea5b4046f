/*
 * Forwards three pointer callbacks to three argument-free events, one to one, so subscribers need
 * not know the pointer types.
 */
#include "ui/buttons/button_listener.h"

ENGINE_DEFINE_TYPE(ButtonListener, engine::Component)

void ButtonListener::OnPointerDown(engine::PointerEventData& /*data*/) { EventPointerDown.Invoke(); }

void ButtonListener::OnPointerUp(engine::PointerEventData& /*data*/) { EventPointerUp.Invoke(); }

void ButtonListener::OnPointerClick(engine::PointerEventData& /*data*/) { EventPointerClick.Invoke(); }
