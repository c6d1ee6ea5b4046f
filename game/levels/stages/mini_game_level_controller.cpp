#include "levels/stages/mini_game_level_controller.h"

#include "characters/character_base.h"
#include "engine/assets/field_visitor.h"
#include "input/input_reader_base.h"
#include "levels/level_base.h"
#include "levels/level_targets_controller.h"
#include "ui/screens/game_screen.h"
#include "ui/screens_manager.h"

ENGINE_DEFINE_TYPE(MiniGameLevelController, engine::Component)

void MiniGameLevelController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_level", _level);
  v.Field("_defaultInputReader", _defaultInputReader);
  v.Field("_isTutorial", _isTutorial);
}

void MiniGameLevelController::Dispose() {
  SwitchInputReaderActivity(false);
  UnwireTargets();
}

LevelBase* MiniGameLevelController::Level() const { return _level.Get(); }

::CameraController* MiniGameLevelController::CameraController() const {
  return _level ? _level->CameraController() : nullptr;
}

void MiniGameLevelController::SetKillCounter(int value) {
  _killCounter = value;
  OnKillsCountChangedEvent.Invoke(value);
}

void MiniGameLevelController::Prepare(const std::vector<CharacterBase*>& targets) {
  SetKillCounter(static_cast<int>(targets.size()));
  LevelTargetsController* levelTargets = _level ? _level->TargetsController() : nullptr;
  for (CharacterBase* target : targets) {
    if (!target) continue;
    if (levelTargets) levelTargets->AddTargetCharacter(target);
    target->OnCharacterKilled.Add(this, &MiniGameLevelController::TargetOnKilled);
    _targets.emplace_back(target);
  }
}

void MiniGameLevelController::TargetOnKilled(CharacterBase* character) {
  SetKillCounter(_killCounter - 1);
  if (character) character->OnCharacterKilled.Remove(this, &MiniGameLevelController::TargetOnKilled);
  if (_killCounter == 0) CompleteMinigame();
}

void MiniGameLevelController::CompleteMinigame() {
  OnCompletedEvent.Invoke();
  ScreensManager::Instance().ShowScreen<GameScreen>();
}

void MiniGameLevelController::LoseMinigame() { OnLoseEvent.Invoke(); }

void MiniGameLevelController::SwitchInputReaderActivity(bool isActive) {
  InputReaderBase* reader = _defaultInputReader.Get();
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
    if (CharacterBase* character = target.Get()) {
      character->OnCharacterKilled.Remove(this, &MiniGameLevelController::TargetOnKilled);
    }
  }
  _targets.clear();
}
