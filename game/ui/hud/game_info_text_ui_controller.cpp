/*
 * Shows one short text per game info and hides it again through a chain of steps. OnGameInfo
 * writes the text, turns the panel on and starts a delay; the delay sets the hide trigger; the
 * GameInfoHided event then reaches OnEvent, which turns the panel off. _isPlaying holds over the
 * whole chain and makes OnGameInfo ignore further infos. Show clears a chain left from an earlier
 * showing before it subscribes.
 */
#include "ui/hud/game_info_text_ui_controller.h"

#include "core/delay_manager.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "levels/levels_manager.h"
#include "ui/hud/hud_label.h"

ENGINE_DEFINE_TYPE(GameInfoTextUiController, engine::Component)

void GameInfoTextUiController::TextInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("Type", Type);
  v.Field("Settings", Settings);
}

void GameInfoTextUiController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_infoAnimator", _infoAnimator);
  v.Field("_infoText", _infoText);
  v.Field("_availableSettings", _availableSettings);
}

void GameInfoTextUiController::Show() {
  StopPlaying();
  SwitchPanel(false);
  // A repeated Show still resets the panel above, but must not add the handler a second time.
  if (_isSubscribed) return;
  LevelsManager::Instance().OnGameInfo.Add(this, &GameInfoTextUiController::OnGameInfo);
  _isSubscribed = true;
}

void GameInfoTextUiController::Hide() {
  if (!_isSubscribed) return;
  if (LevelsManager* levels = LevelsManager::ExistingInstance()) {
    levels->OnGameInfo.Remove(this, &GameInfoTextUiController::OnGameInfo);
  }
  _isSubscribed = false;
}

void GameInfoTextUiController::OnGameInfo(GameInfoType type) {
  const TextInfo* info = nullptr;
  for (const TextInfo& candidate : _availableSettings) {
    if (candidate.Type == type) {
      info = &candidate;
      break;
    }
  }
  // The first entry of the type decides: if it has no Settings, later entries of the same type are
  // not tried and nothing shows.
  if (!info || !info->Settings || _isPlaying) return;
  if (engine::Text* label = _infoText.Get()) WriteHudText(*label, info->Settings->Text());
  SwitchPanel(true);
  if (!_isListeningToHide) EventsManager::Instance().Subscribe(EventKeys::GameInfoHided, this, false);
  _isListeningToHide = true;
  // The end of the delay only starts the hide animation. _isPlaying stays true until OnEvent hears
  // that the animation has ended.
  _hideDelay = DelayManager::Instance().ExecuteInTimeUnscaled(
      info->Settings->Duration(),
      [this] {
        if (engine::Animator* animator = _infoAnimator.Get()) animator->SetTrigger(kHideTrigger);
      },
      this);
}

void GameInfoTextUiController::OnEvent(const std::string& eventKey, const std::vector<std::any>& /*pars*/) {
  if (eventKey != EventKeys::GameInfoHided) return;
  EventsManager::Instance().Unsubscribe(EventKeys::GameInfoHided, this);
  _isListeningToHide = false;
  SwitchPanel(false);
}

// The panel is the animator's object. Its machine keeps its state while off, so
// each showing starts it again.
void GameInfoTextUiController::SwitchPanel(bool isActive) {
  _isPlaying = isActive;
  engine::Animator* animator = _infoAnimator.Get();
  if (!animator) return;
  animator->GetSceneObject().SetActive(isActive);
  if (isActive) animator->SetTrigger(kShowTrigger);
}

// Leaves _isPlaying and the panel as they are; Show follows it with SwitchPanel(false) to reset
// them.
void GameInfoTextUiController::StopPlaying() {
  if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_hideDelay);
  _hideDelay = {};
  if (_isListeningToHide) EventsManager::Instance().Unsubscribe(EventKeys::GameInfoHided, this);
  _isListeningToHide = false;
}

void GameInfoTextUiController::OnDestroy() {
  // The level handler, the bus subscription and the delay's lambda all refer to this component, so
  // each is dropped before it goes.
  Hide();
  StopPlaying();
}
