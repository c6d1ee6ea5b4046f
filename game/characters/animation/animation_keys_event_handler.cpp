/*
 * Translates an animation event's key into a bus key and sends it through the shared events
 * manager. A key without an entry sends nothing.
 */
#include "characters/animation/animation_keys_event_handler.h"

#include "core/events/events_manager.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(AnimationKeysEventHandler, AnimationEventHandler)

void AnimationKeysEventHandler::EventInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("Key", Key);
  v.Field("EventKey", EventKey);
}

void AnimationKeysEventHandler::Reflect(engine::FieldVisitor& v) {
  AnimationEventHandler::Reflect(v);
  v.Field("_infos", _infos);
}

void AnimationKeysEventHandler::OnEvent(const std::string& eventKey) {
  for (const EventInfo& info : _infos) {
    if (info.Key != eventKey) continue;
    EventsManager::Instance().Send(info.EventKey);
    // With two entries for one key, only the first one's EventKey is sent.
    return;
  }
}
