/*
 * Fades a canvas group after a delay. ShowElement and HideElement share ChangeVisibility, which
 * sets the starting look at once and starts FadeAfter; that routine waits, then flips the
 * interaction and starts the tween.
 */
#include "ui/components/delayed_show_ui_element.h"

#include "engine/assets/field_visitor.h"
#include "engine/ui/ui_tweens.h"

ENGINE_DEFINE_TYPE(DelayedShowUiElement, engine::Component)

void DelayedShowUiElement::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_isAutomaticControl", _isAutomaticControl);
  v.Field("_delayToShowButton", _delayToShowButton);
  v.Field("_durationToShowButton", _durationToShowButton);
  v.Field("_canvasGroup", _canvasGroup);
}

void DelayedShowUiElement::Awake() {
  if (!_canvasGroup) _canvasGroup = GetSceneObject().GetComponent<engine::CanvasGroup>();
}

void DelayedShowUiElement::Show() {
  if (!_isAutomaticControl) return;
  // A fade still running from the last show would keep moving the alpha during the new delay.
  StopFade();
  ShowElement(_delayToShowButton);
}

void DelayedShowUiElement::Hide() { StopFade(); }

void DelayedShowUiElement::ShowElement(float delay) { ChangeVisibility(true, delay); }

void DelayedShowUiElement::HideElement(float delay) { ChangeVisibility(false, delay); }

void DelayedShowUiElement::StopFade() {
  StopRoutine(_delayRoutine);
  _delayRoutine = {};
  _showTweener.Kill();
}

void DelayedShowUiElement::ChangeVisibility(bool visible, float delay) {
  if (!IsActiveAndEnabled()) return;
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) return;
  group->SetInteractable(!visible);
  // Starts from the opposite end of the fade, which FadeAfter relies on to work out its target.
  group->SetAlpha(visible ? 0.0f : 1.0f);
  StopRoutine(_delayRoutine);
  _delayRoutine = StartRoutine(FadeAfter(visible, delay));
}

engine::Routine DelayedShowUiElement::FadeAfter(bool visible, float delay) {
  co_await engine::RealSeconds{delay};
  // Fetched again because the group may have been destroyed during the wait.
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) co_return;
  group->SetInteractable(visible);
  _showTweener.Kill();
  // The target mirrors the current alpha: 0 fades to 1 and 1 fades to 0.
  _showTweener = engine::TweenFade(*group, 1.0f - group->Alpha(), _durationToShowButton).SetRealTime();
}
