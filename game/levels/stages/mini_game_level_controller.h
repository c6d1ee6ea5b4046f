#pragma once
// The common base of a level's special stages: a stage starts with its list of
// enemies, counts them down as they die, and is won when none is left or lost
// when the concrete stage says so. The level initialises and disposes it.
#include <vector>

#include "core/i_full_inititable.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CameraController;
class CharacterBase;
class InputReaderBase;
class LevelBase;

class MiniGameLevelController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(MiniGameLevelController)

 public:
  engine::Event<int> OnKillsCountChangedEvent;  // enemies left
  engine::Event<> OnCompletedEvent;
  engine::Event<> OnLoseEvent;

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override {}
  // Switches the input reader off and forgets the current stage's targets.
  void Dispose() override;
  virtual void Prepare(const std::vector<CharacterBase*>& targets);
  virtual void LoseMinigame();
  virtual void CompleteMinigame();
  virtual void TargetOnKilled(CharacterBase* character);
  virtual void InputReaderOnOnPointerUpEvent() {}
  virtual void InputReaderOnOnPointerDownEvent() {}

  int KillCounter() const { return _killCounter; }
  bool IsTutorial() const { return _isTutorial; }
  LevelBase* Level() const;

 protected:
  ::CameraController* CameraController() const;
  void SwitchInputReaderActivity(bool isActive);
  void SetKillCounter(int value);

  engine::Ref<LevelBase> _level;
  engine::Ref<InputReaderBase> _defaultInputReader;
  bool _isTutorial = false;

 private:
  void OnPointerUp() { InputReaderOnOnPointerUpEvent(); }
  void OnPointerDown() { InputReaderOnOnPointerDownEvent(); }
  void UnwireTargets();

  int _killCounter = 0;
  std::vector<engine::Ref<CharacterBase>> _targets;
  bool _isInputReaderActive = false;
};
