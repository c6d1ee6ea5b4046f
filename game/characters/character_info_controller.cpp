/*
 * Ties an on-body health bar to the health of its character. Initialize hides the bar, takes the
 * current health as its full mark and subscribes to health changes. From then on a change shows
 * the bar, animates it and hides it again through the callback handed to the bar. Dispose ends the
 * subscription.
 */
#include "characters/character_info_controller.h"

#include "characters/character_base.h"
#include "characters/health/character_health_bar.h"
#include "characters/health/health_component.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(CharacterInfoController, engine::Component)

void CharacterInfoController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_character", _character);
  v.Field("_characterHealthBar", _characterHealthBar);
  v.Field("_infoRoot", _infoRoot);
}

CharacterBase* CharacterInfoController::Character() const {
  if (auto* authored = _character.Get()) return authored;
  return GetSceneObject().GetComponent<CharacterBase>();
}

void CharacterInfoController::Initialize() {
  SwitchBarActivity(false);
  CharacterBase* character = Character();
  HealthComponent* health = character ? character->HealthComponent() : nullptr;
  if (health == nullptr) return;
  CharacterHealthBar* bar = _characterHealthBar.Get();
  if (bar) bar->SetStartHealth(health->CurrentHealth());
  // Keeps a repeated Initialize from adding the handler twice; the start health above is still
  // taken anew.
  if (!_subscribedCharacter) {
    health->OnHealthChanged.Add(this, &CharacterInfoController::OnHealthChanged);
    _subscribedCharacter = character;
  }
  if (bar) bar->RefreshHealth(bar->StartHealth(), false, {});
}

void CharacterInfoController::Dispose() {
  SwitchBarActivity(false);
  // Unsubscribes through the character remembered by Initialize, not through whatever Character()
  // would find now.
  if (CharacterBase* character = _subscribedCharacter.Get()) {
    if (HealthComponent* health = character->HealthComponent()) {
      health->OnHealthChanged.Remove(this, &CharacterInfoController::OnHealthChanged);
    }
  }
  _subscribedCharacter.Reset();
  if (engine::SceneObject* root = _infoRoot.Get()) root->SetActive(false);
}

void CharacterInfoController::OnHealthChanged(float health) {
  CharacterHealthBar* bar = _characterHealthBar.Get();
  if (bar == nullptr) return;
  SwitchBarActivity(true);
  // The bar holds this callback through its delay and tween, beyond this call, so it carries a Ref
  // to check instead of a bare this.
  engine::Ref<CharacterInfoController> self(this);
  bar->RefreshHealth(health, true, [self] {
    if (CharacterInfoController* live = self.Get()) live->SwitchBarActivity(false);
  });
}

void CharacterInfoController::SwitchBarActivity(bool isActive) {
  if (CharacterHealthBar* bar = _characterHealthBar.Get()) bar->GetSceneObject().SetActive(isActive);
}
