#pragma once
// The player's landing dust: one effect for the level-start landing, one for
// the landing after a jump trigger.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class EffectSpawner;

class CharacterEffectsController : public engine::Component {
  ENGINE_TYPE(CharacterEffectsController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void PlayLanding();
  void PlayJumpLanding();

 private:
  engine::Ref<EffectSpawner> _landingEffect;
  engine::Ref<EffectSpawner> _jumpLandingEffect;
};
