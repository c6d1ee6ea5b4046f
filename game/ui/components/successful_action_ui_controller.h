#pragma once
// The timing bar: while its screen shows, the arrow sweeps from end to end of
// the bar; Stop() rates where it stands through the settings and sends the
// rating (a SuccessfulActionType) on the event bus under stopEventKey. The
// screen's show and hide events are one-shot, so the bar follows the first
// show and the first hide after it is loaded. The arrow's place is kept as a
// share of the bar, so it holds before the bar is first laid out and when the
// bar is resized.
#include <memory>
#include <string>

#include "engine/animation/animation_curve.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "ui/components/successful_action_settings.h"
#include "ui/screen_base.h"

class SuccessfulActionUiController : public engine::Component {
  ENGINE_TYPE(SuccessfulActionUiController)

 public:
  void Stop();
  // The arrow's place along the bar: 0 at the left end, 1 at the right.
  float Ratio() const;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void SetRatio(float value);
  void PlaceArrow();
  void OnRootShown();
  void OnRootStartHide();
  void Run();

  engine::Ref<ScreenBase> rootScreen;
  engine::Ref<engine::RectTransform> arrowRootRect;
  engine::Ref<engine::RectTransform> arrowTransform;
  std::shared_ptr<SuccessfulActionSettings> settings;
  float runDuration = 1.0f;  // seconds for a full sweep
  engine::Ease runEase = engine::Ease::Linear;
  std::string stopEventKey;
  float rootRectSize = 0.0f;
  engine::TweenHandle runTweener;
  float ratio = 0.0f;
  bool isPlaced = false;  // false until the bar first moves the arrow
};
