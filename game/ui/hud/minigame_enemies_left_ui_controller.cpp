/*
 * Keeps a label showing kills out of targets while its screen is up. Show asks the subclass's
 * StageController for the stage, stores its kill counter as the target and subscribes WriteLabel
 * to later changes; Hide unsubscribes again. The two subclasses differ only in the controller they
 * take from the current level.
 */
#include "ui/hud/minigame_enemies_left_ui_controller.h"

#include "engine/assets/field_visitor.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "levels/stages/flight_slicer_level_controller.h"
#include "levels/stages/vantrel_level_controller.h"
#include "ui/hud/hud_label.h"

ENGINE_DEFINE_ABSTRACT_TYPE(MinigameEnemiesLeftUiController, engine::Component)
ENGINE_DEFINE_TYPE(VantrelEnemiesLeftUiController, MinigameEnemiesLeftUiController)
ENGINE_DEFINE_TYPE(FlightSlicerEnemiesLeftUiController, MinigameEnemiesLeftUiController)

namespace {

LevelBase* CurrentLevel() {
  LevelsManager* levels = LevelsManager::ExistingInstance();
  return levels ? levels->CurrentLevel() : nullptr;
}

}  // namespace

void MinigameEnemiesLeftUiController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_enemiesLeftCountText", _enemiesLeftCountText);
  v.Field("_textFormat", _textFormat);
}

void MinigameEnemiesLeftUiController::Show() {
  // Dropping the former subscription first keeps a repeated Show from leaving the label tied to an
  // earlier stage.
  Hide();
  _stageController = StageController();
  MiniGameLevelController* stage = _stageController.Get();
  if (!stage) return;
  // The target must be set before WriteLabel subtracts from it: with 5, the first call writes 0
  // and 5, and an event value of 4 then writes 1 and 5.
  _targetEnemiesCount = stage->KillCounter();
  WriteLabel(_targetEnemiesCount);
  stage->OnKillsCountChangedEvent.Add(this, &MinigameEnemiesLeftUiController::WriteLabel);
}

void MinigameEnemiesLeftUiController::Hide() {
  // Uses the stored stage instead of asking StageController again, since the current level may
  // have changed since Show.
  if (MiniGameLevelController* stage = _stageController.Get()) {
    stage->OnKillsCountChangedEvent.Remove(this, &MinigameEnemiesLeftUiController::WriteLabel);
  }
  _stageController = nullptr;
}

void MinigameEnemiesLeftUiController::WriteLabel(int enemiesLeft) {
  if (engine::Text* label = _enemiesLeftCountText.Get()) {
    WriteHudLabel(*label, _textFormat,
                  {std::to_string(_targetEnemiesCount - enemiesLeft), std::to_string(_targetEnemiesCount)});
  }
}

MiniGameLevelController* VantrelEnemiesLeftUiController::StageController() const {
  LevelBase* level = CurrentLevel();
  return level ? level->VantrelLevelController() : nullptr;
}

MiniGameLevelController* FlightSlicerEnemiesLeftUiController::StageController() const {
  LevelBase* level = CurrentLevel();
  return level ? level->FlightSlicerController() : nullptr;
}
