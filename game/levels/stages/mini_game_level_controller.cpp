/*
 * Counts a stage's living enemies down to zero and raises the win or loss event. Prepare puts a
 * kill listener on each living target, each kill lowers the counter, and the kill that brings it
 * to zero leads to CompleteMinigame. Winning, losing and disposal all pass through StopStage,
 * which ends the running state, a pending empty-stage completion, the input and the listeners.
 */
#include "levels/stages/mini_game_level_controller.h"

#include "characters/character_base.h"
#include "core/delay_manager.h"
#include "core/seams/screens_service.h"
#include "core/seams/seam.h"
#include "engine/assets/field_visitor.h"
#include "input/input_reader_base.h"
#include "levels/level_base.h"
#include "levels/level_targets_controller.h"
#include "levels/stages/stage_screens.h"

ENGINE_DEFINE_TYPE(MiniGameLevelController, engine::Component)

void MiniGameLevelController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_level", _level);
  v.Field("_defaultInputReader", _defaultInputReader);
  v.Field("_isTutorial", _isTutorial);
}

void MiniGameLevelController::Dispose() { StopStage(); }

LevelBase* MiniGameLevelController::Level() const { return _level.Get(); }

InputReaderBase* MiniGameLevelController::DefaultInputReader() const { return _defaultInputReader.Get(); }

::CameraController* MiniGameLevelController::CameraController() const {
  return _level ? _level->CameraController() : nullptr;
}

void MiniGameLevelController::SetKillCounter(int value) {
  _killCounter = value;
  OnKillsCountChangedEvent.Invoke(value);
}

void MiniGameLevelController::Prepare(const std::vector<CharacterBase*>& targets) {
  // The previous list is unwired first; otherwise a death from an earlier stage would lower the
  // new stage's counter.
  UnwireTargets();
  CancelEmptyCompletion();
  _isRunning = true;
  std::vector<CharacterBase*> living;
  for (CharacterBase* target : targets) {
    if (target && target->IsAlive()) living.push_back(target);
  }
  // The full count is published before any listener is attached. Five entries with one null and
  // one dead give 3.
  SetKillCounter(static_cast<int>(living.size()));
  LevelTargetsController* levelTargets = _level ? _level->TargetsController() : nullptr;
  for (CharacterBase* target : living) {
    if (levelTargets) levelTargets->AddTargetCharacter(target);
    target->OnCharacterKilled.Add(this, &MiniGameLevelController::TargetOnKilled);
    _targets.emplace_back(target);
  }
  if (!living.empty()) return;
  // With nobody alive no kill will ever arrive to end the stage, so the completion is scheduled
  // here instead.
  _emptyCompletion = DelayManager::Instance().ExecuteInOneFrame(
      [this] {
        // Cleared before completing, because StopStage would otherwise try to stop the very
        // executer that is running this callback.
        _emptyCompletion = {};
        if (_isRunning) CompleteMinigame();
      },
      this);
}

void MiniGameLevelController::TargetOnKilled(CharacterBase* character) {
  if (character) {
    character->OnCharacterKilled.Remove(this, &MiniGameLevelController::TargetOnKilled);
    std::erase_if(_targets, [character](const engine::Ref<CharacterBase>& t) { return t.Get() == character; });
  }
  SetKillCounter(_killCounter - 1);
  // Three targets read 2, 1, 0, and the third kill wins. The running check is needed because
  // SetKillCounter has just notified its subscribers, and one of them may already have ended the
  // stage.
  if (_killCounter == 0 && _isRunning) CompleteMinigame();
}

void MiniGameLevelController::CompleteMinigame() {
  // Stopping comes before the event, so its listeners already find IsRunning() false and the input
  // off.
  StopStage();
  OnCompletedEvent.Invoke();
  if (auto* screens = Seam<IScreensService>()) screens->ShowScreen(StageScreens::GameScreen);
}

void MiniGameLevelController::LoseMinigame() {
  StopStage();
  OnLoseEvent.Invoke();
}

// May be called repeatedly: once the handle is empty, the reader is off and the list is cleared,
// each step has nothing left to do.
void MiniGameLevelController::StopStage() {
  _isRunning = false;
  CancelEmptyCompletion();
  SwitchInputReaderActivity(false);
  UnwireTargets();
}

void MiniGameLevelController::CancelEmptyCompletion() {
  if (!_emptyCompletion) return;
  if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_emptyCompletion);
  _emptyCompletion = {};
}

void MiniGameLevelController::SwitchInputReaderActivity(bool isActive) {
  InputReaderBase* reader = _defaultInputReader.Get();
  // A call that changes nothing is ignored, so the handlers are added once per activation and the
  // reader is not initialised twice in a row.
  if (!reader || isActive == _isInputReaderActive) return;
  _isInputReaderActive = isActive;
  if (isActive) {
    reader->Initialize();
    reader->OnPointerDownEvent.Add(this, &MiniGameLevelController::OnPointerDown);
    reader->OnPointerUpEvent.Add(this, &MiniGameLevelController::OnPointerUp);
  } else {
    reader->Dispose();
    reader->OnPointerDownEvent.Remove(this, &MiniGameLevelController::OnPointerDown);
    reader->OnPointerUpEvent.Remove(this, &MiniGameLevelController::OnPointerUp);
  }
}

void MiniGameLevelController::UnwireTargets() {
  for (const engine::Ref<CharacterBase>& target : _targets) {
    // An enemy destroyed during the stage reads as null here and has no listener left to remove.
    if (CharacterBase* character = target.Get()) {
      character->OnCharacterKilled.Remove(this, &MiniGameLevelController::TargetOnKilled);
    }
  }
  _targets.clear();
}
