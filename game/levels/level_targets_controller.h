#pragma once
// The characters currently marked as targets: stages add their enemies, a
// killed enemy drops out; the targets display follows the events.
#include <vector>

#include "core/i_full_inititable.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CharacterBase;
class LevelBase;

class LevelTargetsController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(LevelTargetsController)

 public:
  engine::Event<CharacterBase*> OnCharacterAdded;
  engine::Event<CharacterBase*> OnCharacterRemoved;

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;

  void AddTargetCharacter(CharacterBase* character);
  // Live targets only, in the order they were added.
  std::vector<CharacterBase*> CurrentTargetCharacters() const;

 private:
  void OnEnemyKilled(CharacterBase* character);

  engine::Ref<LevelBase> _level;
  std::vector<engine::Ref<CharacterBase>> _currentTargetCharacters;
  engine::Ref<LevelBase> _subscribedLevel;
};
