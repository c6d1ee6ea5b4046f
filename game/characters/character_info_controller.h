#pragma once
// The on-body display of a character: its health bar shows only while a
// health change is being animated.
#include "core/i_full_inititable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CharacterBase;
class CharacterHealthBar;

class CharacterInfoController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CharacterInfoController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;

  // The authored character, else the one on this object.
  CharacterBase* Character() const;

 private:
  void OnHealthChanged(float health);
  void SwitchBarActivity(bool isActive);

  engine::Ref<CharacterBase> _character;
  engine::Ref<CharacterHealthBar> _characterHealthBar;
  engine::Ref<engine::SceneObject> _infoRoot;
  engine::Ref<CharacterBase> _subscribedCharacter;
};
