/*
 * Hands the current level one card on the player's contact, then gives the feedback. With
 * _shouldDisableAfterTrigger set, the base call switches the collider off before the card is
 * given.
 */
#include "world/triggers/pick_up_key_card_trigger.h"

#include "core/utils/effects_utils.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "levels/level_base.h"
#include "presentation/effects/effect_spawner.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(PickUpKeyCardTrigger, TriggerBase)

void PickUpKeyCardTrigger::Reflect(engine::FieldVisitor& v) {
  TriggerBase::Reflect(v);
  v.Field("_keyCardType", _keyCardType);
  v.Field("_triggerEffect", _triggerEffect);
  v.Field("_triggerSoundName", _triggerSoundName);
  v.Field("_collisionImpact", _collisionImpact);
}

void PickUpKeyCardTrigger::PlayerTrigger() {
  TriggerBase::PlayerTrigger();
  // Without a level just the card is skipped; sound, effect and pulse still follow.
  if (LevelBase* level = CurrentLevel()) level->PickCard(_keyCardType);
  SoundManager::Instance().PlaySxf(_triggerSoundName);
  EffectsUtils::Spawn(_triggerEffect.Get());
  if (auto* haptics = engine::Engine::Current().GetService<engine::Haptics>()) haptics->Impact(_collisionImpact);
}
