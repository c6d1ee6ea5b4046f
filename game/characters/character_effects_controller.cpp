/*
 * Plays landing dust by handing the info of an authored spawner to the shared EffectsManager. The
 * spawner is looked up at the moment of the call, so an empty reference plays nothing and the
 * caller needs no check.
 */
#include "characters/character_effects_controller.h"

#include "engine/assets/field_visitor.h"
#include "presentation/effects/effect_spawner.h"
#include "presentation/effects/effects_manager.h"

ENGINE_DEFINE_TYPE(CharacterEffectsController, engine::Component)

void CharacterEffectsController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_landingEffect", _landingEffect);
  v.Field("_jumpLandingEffect", _jumpLandingEffect);
}

void CharacterEffectsController::PlayLanding() {
  if (EffectSpawner* spawner = _landingEffect.Get()) EffectsManager::Instance().PlayEffect(spawner->Info());
}

void CharacterEffectsController::PlayJumpLanding() {
  if (EffectSpawner* spawner = _jumpLandingEffect.Get()) EffectsManager::Instance().PlayEffect(spawner->Info());
}
