/*
 * Shows a touch prompt on the first showing of the game screen and starts its hiding on the first
 * touch event. Initialize turns the tutorial root on or off, and Show then listens for the event
 * only if the prompt is active and enabled, so Initialize belongs before Show. _isSubscribed keeps
 * the bus subscription single and paired.
 */
#include "ui/hud/game_tutorial_ui_controller.h"

#include "core/events/events_manager.h"
#include "engine/assets/field_visitor.h"
#include "ui/screens/game_screeen_show_info.h"

ENGINE_DEFINE_TYPE(GameTutorialUiController, engine::Component)

void GameTutorialUiController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_tutorialObjectRoot", _tutorialObjectRoot);
  v.Field("_tutorialUiElement", _tutorialUiElement);
  v.Field("_delayToHideTutorialElement", _delayToHideTutorialElement);
  v.Field("_touchKey", _touchKey);
}

void GameTutorialUiController::Initialize(const ScreenBaseShowInfo* info) {
  // A null info, or one of another type, casts to null and leaves the tutorial hidden.
  const auto* gameInfo = dynamic_cast<const GameScreeenShowInfo*>(info);
  SwitchTutorialRootVisibility(gameInfo && gameInfo->IsFirstShow);
}

void GameTutorialUiController::Show() {
  const DelayedShowUiElement* element = _tutorialUiElement.Get();
  if (element == nullptr || !element->IsActiveAndEnabled() || _isSubscribed) return;
  EventsManager::Instance().Subscribe(_touchKey, this, false);
  _isSubscribed = true;
}

void GameTutorialUiController::Hide() { Unsubscribe(); }

void GameTutorialUiController::OnEvent(const std::string& eventKey, const std::vector<std::any>& /*pars*/) {
  if (eventKey != _touchKey) return;
  // Only the first event counts; later touches do not start the hide again.
  Unsubscribe();
  if (DelayedShowUiElement* element = _tutorialUiElement.Get()) element->HideElement(_delayToHideTutorialElement);
}

void GameTutorialUiController::SwitchTutorialRootVisibility(bool isVisible) {
  if (engine::SceneObject* root = _tutorialObjectRoot.Get()) root->SetActive(isVisible);
}

void GameTutorialUiController::Unsubscribe() {
  // A Hide after the first touch finds the flag already cleared and does nothing.
  if (!_isSubscribed) return;
  EventsManager::Instance().Unsubscribe(_touchKey, this);
  _isSubscribed = false;
}
