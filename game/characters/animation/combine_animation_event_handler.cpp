/*
 * Fans an event key out to a reflected list of handlers, skipping empty references and itself.
 */
#include "characters/animation/combine_animation_event_handler.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(CombineAnimationEventHandler, AnimationEventHandler)

void CombineAnimationEventHandler::Reflect(engine::FieldVisitor& v) {
  AnimationEventHandler::Reflect(v);
  v.Field("_eventHandlers", _eventHandlers);
}

// Handlers are called directly in list order, so one listed twice gets the key twice.
void CombineAnimationEventHandler::OnEvent(const std::string& eventKey) {
  for (const auto& handler : _eventHandlers) {
    // A handler listed here is itself would forward forever.
    if (AnimationEventHandler* live = handler.Get(); live && live != this) live->OnEvent(eventKey);
  }
}
