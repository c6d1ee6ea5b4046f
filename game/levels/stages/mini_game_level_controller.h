#pragma once
// The common base of a level's special stages: a stage starts with its list of
// enemies, counts them down as they die, and is won when none is left or lost
// when the concrete stage says so. The level initialises and disposes it.
//  - Only targets alive at Prepare are counted and listened to: a dead one
//    would never report its death again.
//  - A stage with no living target completes on the next frame, once the
//    concrete stage and its trigger have finished setting it up; completing
//    inside Prepare would be undone by the rest of the set-up.
#include <vector>

#include "core/i_full_inititable.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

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
  // Between Prepare and the stage's completion, loss or disposal.
  bool IsRunning() const { return _isRunning; }
  LevelBase* Level() const;
  InputReaderBase* DefaultInputReader() const;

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
  void StopStage();
  void CancelEmptyCompletion();

  int _killCounter = 0;
  std::vector<engine::Ref<CharacterBase>> _targets;
  bool _isInputReaderActive = false;
  bool _isRunning = false;
  engine::RoutineHandle _emptyCompletion;
};
