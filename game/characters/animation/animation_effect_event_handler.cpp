/*
 * Turns an animation event's key into an effect: the entries are scanned in order, and the
 * matching one's spawner supplies the info that the effects manager plays. An unknown key does
 * nothing.
 */
#include "characters/animation/animation_effect_event_handler.h"

#include "engine/assets/field_visitor.h"
#include "presentation/effects/effect_spawner.h"
#include "presentation/effects/effects_manager.h"

ENGINE_DEFINE_TYPE(AnimationEffectEventHandler, AnimationEventHandler)

void AnimationEffectEventHandler::EventInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("Key", Key);
  v.Field("Effect", Effect);
}

void AnimationEffectEventHandler::Reflect(engine::FieldVisitor& v) {
  AnimationEventHandler::Reflect(v);
  v.Field("_eventInfos", _eventInfos);
}

void AnimationEffectEventHandler::OnEvent(const std::string& eventKey) {
  for (const EventInfo& info : _eventInfos) {
    if (info.Key != eventKey) continue;
    if (EffectSpawner* spawner = info.Effect.Get()) EffectsManager::Instance().PlayEffect(spawner->Info());
    // Returns even when the matched entry has no spawner, so a later duplicate never plays.
    return;
  }
}
