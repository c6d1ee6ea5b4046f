#pragma once
// A key card lying in the level: the player's touch gives the level one card
// of its type. The level counts these triggers to know how many cards exist.
#include <string>

#include "engine/platform/haptics.h"
#include "levels/key_card_type.h"
#include "world/triggers/trigger_base.h"

class EffectSpawner;

class PickUpKeyCardTrigger : public TriggerBase {
  ENGINE_TYPE(PickUpKeyCardTrigger)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void PlayerTrigger() override;

  ::KeyCardType KeyCardType() const { return _keyCardType; }

 private:
  ::KeyCardType _keyCardType = ::KeyCardType::None;
  engine::Ref<EffectSpawner> _triggerEffect;
  std::string _triggerSoundName;
  engine::HapticKind _collisionImpact = engine::HapticKind::Light;
};
