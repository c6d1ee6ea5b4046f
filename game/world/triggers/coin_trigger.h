#pragma once
// A coin on the way: the player's touch pays it into the main currency with an
// effect, a sound and a pulse, and the coin is gone, so it pays once.
#include <string>

#include "engine/platform/haptics.h"
#include "world/triggers/trigger_base.h"

class EffectSpawner;

class CoinTrigger : public TriggerBase {
  ENGINE_TYPE(CoinTrigger)

 public:
  static constexpr const char* kCurrencyName = "Main";

  void Reflect(engine::FieldVisitor& v) override;

  void PlayerTrigger() override;

  int Cost() const { return _cost; }

 private:
  int _cost = 1;
  engine::Ref<EffectSpawner> _effectSpawner;
  std::string _destroySoundName;
  engine::HapticKind _collisionImpact = engine::HapticKind::Light;
};
