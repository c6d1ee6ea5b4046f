/*
 * Drives an arrow whose place is stored as a ratio and turned into a position from the bar's
 * width. When the root screen shows, the arrow is placed and Run starts a tween that calls Run
 * again on completion, heading for the other end. LateUpdate applies the ratio again with the
 * current width. Stop rates the position, sends the result and ends the sweep; the start of the
 * screen's hiding ends it too.
 */
#include "ui/components/successful_action_ui_controller.h"

#include <any>
#include <cmath>

#include "core/events/events_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"

ENGINE_DEFINE_TYPE(SuccessfulActionUiController, engine::Component)

namespace {
constexpr float kShowRatio = 0.75f;
constexpr float kRatioEpsilon = 1e-4f;
}  // namespace

void SuccessfulActionUiController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("rootScreen", rootScreen);
  v.Field("arrowRootRect", arrowRootRect);
  v.Field("arrowTransform", arrowTransform);
  v.Field("settings", settings);
  v.Field("runDuration", runDuration);
  v.Field("runEase", runEase);
  v.Field("stopEventKey", stopEventKey);
}

void SuccessfulActionUiController::Awake() {
  if (ScreenBase* screen = rootScreen.Get()) {
    screen->OnShown.Add(this, &SuccessfulActionUiController::OnRootShown);
    screen->OnStartHide.Add(this, &SuccessfulActionUiController::OnRootStartHide);
  } else {
    engine::LogWarning("SuccessfulActionUiController on " + GetSceneObject().Name() + " has no rootScreen");
  }
  if (const engine::RectTransform* bar = arrowRootRect.Get()) rootRectSize = bar->Size().x;
}

float SuccessfulActionUiController::Ratio() const {
  if (isPlaced) return ratio;
  // Until SetRatio has run, the ratio is read back from where the arrow was placed in the scene.
  const engine::RectTransform* arrow = arrowTransform.Get();
  if (arrow == nullptr || rootRectSize <= 0.0f) return 0.0f;
  return arrow->AnchoredPosition().x / rootRectSize;
}

void SuccessfulActionUiController::SetRatio(float value) {
  ratio = value;
  isPlaced = true;
  PlaceArrow();
}

void SuccessfulActionUiController::LateUpdate() {
  if (const engine::RectTransform* bar = arrowRootRect.Get()) {
    // A width of zero is ignored, so the last known width stays in use.
    if (bar->Size().x > 0.0f) rootRectSize = bar->Size().x;
  }
  if (isPlaced) PlaceArrow();
}

void SuccessfulActionUiController::PlaceArrow() {
  engine::RectTransform* arrow = arrowTransform.Get();
  if (arrow == nullptr || rootRectSize <= 0.0f) return;
  arrow->SetAnchoredPosition({ratio * rootRectSize, arrow->AnchoredPosition().y});
}

void SuccessfulActionUiController::OnRootShown() {
  SetRatio(kShowRatio);
  Run();
}

void SuccessfulActionUiController::OnRootStartHide() { runTweener.Kill(); }

void SuccessfulActionUiController::Run() {
  if (runDuration <= 0.0f) {
    engine::LogWarning("SuccessfulActionUiController on " + GetSceneObject().Name() + " has no runDuration");
    return;
  }
  const float ratio = Ratio();
  // Heads right unless the arrow is already at the right end: from 0.75 the target is 1, from 1 it
  // is 0.
  const float target = std::abs(ratio - 1.0f) < kRatioEpsilon ? 0.0f : 1.0f;
  runTweener.Kill();
  // The time scales with the distance left: going from 0.75 to 1 with a runDuration of 2 takes 0.5
  // seconds.
  runTweener = engine::TweenTo([this] { return Ratio(); }, [this](float value) { SetRatio(value); }, target,
                               std::abs(ratio - target) * runDuration)
                   .SetTarget(*this)
                   .SetEase(runEase)
                   .OnComplete([this] { Run(); });
}

void SuccessfulActionUiController::Stop() {
  // Without settings the event still goes out, carrying None.
  const SuccessfulActionType type = settings ? settings->TypeForRatio(Ratio()) : SuccessfulActionType::None;
  EventsManager::Instance().Send(stopEventKey, {std::any(type)});
  runTweener.Kill();
}
