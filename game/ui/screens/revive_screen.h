#pragma once
// The offer to continue after death for a rewarded video, with a countdown that
// declines it when it runs out. The answer goes to the show info's callback
// (a ReviveScreenShowInfo; another info gets no answer).
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/animation/gradient.h"
#include "ui/screen_base.h"

class ReviveScreen : public ScreenBase {
  ENGINE_TYPE(ReviveScreen)

 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  int TimerValue() const { return _timerValue; }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void StartCountdown();
  void SetTimerValue(int value);
  void SetProgress(float timeLeft);
  void OnReviveClick();
  void OnSkipClick();
  void Finish(bool isSuccess);

  engine::Ref<engine::Button> _reviveButton;
  engine::Ref<engine::Button> _skipButton;
  float _timeToAutoHidePopup = 5.0f;  // seconds
  engine::Ref<engine::Text> _timerText;
  engine::Ref<engine::UiImage> _progressImage;
  engine::Gradient _progressColorGradient;
  engine::TweenHandle _autoHideTweener;
  int _timerValue = 0;
};
