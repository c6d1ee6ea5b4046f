/*
 * Runs the timed revive offer and gives one yes or no answer through the show info's callback.
 * Show starts a tween from 1 to 0 that drives the number, the fill and the colour. The revive
 * button pauses the tween for the length of a video, while the skip button and the end of the
 * tween decline. These outcomes all go through Finish, which stops the tween, hides the screen and
 * then answers.
 */
#include "ui/screens/revive_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/field_visitor.h"
#include "presentation/sound/sound_manager.h"
#include "presentation/sound/sound_settings.h"
#include "services/ads/advertisement_manager.h"
#include "ui/screens/revive_screen_show_info.h"
#include "ui/screens_manager.h"

ENGINE_DEFINE_TYPE(ReviveScreen, ScreenBase)

void ReviveScreen::Reflect(engine::FieldVisitor& v) {
  ScreenBase::Reflect(v);
  v.Field("_reviveButton", _reviveButton);
  v.Field("_skipButton", _skipButton);
  v.Field("_timeToAutoHidePopup", _timeToAutoHidePopup);
  v.Field("_timerText", _timerText);
  v.Field("_progressImage", _progressImage);
  v.Field("_progressColorGradient", _progressColorGradient);
}

void ReviveScreen::Show() {
  const bool wasHidden = !IsActive();
  ScreenBase::Show();
  if (!wasHidden) return;
  if (engine::Button* revive = _reviveButton.Get()) revive->OnClick.Add(this, &ReviveScreen::OnReviveClick);
  if (engine::Button* skip = _skipButton.Get()) skip->OnClick.Add(this, &ReviveScreen::OnSkipClick);
  StartCountdown();
}

void ReviveScreen::Hide(const ScreenBaseHideInfo* data) {
  ScreenBase::Hide(data);
  if (engine::Button* revive = _reviveButton.Get()) revive->OnClick.Remove(this, &ReviveScreen::OnReviveClick);
  if (engine::Button* skip = _skipButton.Get()) skip->OnClick.Remove(this, &ReviveScreen::OnSkipClick);
}

void ReviveScreen::StartCountdown() {
  // Stops a countdown left from an earlier show, whose completion would otherwise decline the new
  // offer.
  _autoHideTweener.Kill();
  const float duration = std::max(_timeToAutoHidePopup, 0.0f);
  // The number is written directly rather than through SetTimerValue, so with a whole number of
  // seconds the opening value makes no sound.
  _timerValue = static_cast<int>(duration);
  if (engine::Text* timer = _timerText.Get()) timer->SetText(std::to_string(_timerValue));
  SetProgress(1.0f);
  _autoHideTweener = engine::TweenFromTo(1.0f, 0.0f, [this](float timeLeft) { SetProgress(timeLeft); }, duration)
                         .SetEase(engine::Ease::Linear)
                         .SetTarget(*this)
                         .OnComplete([this] { Finish(false); });
}

// timeLeft is the share of time remaining, from 1 to 0. Rounding up keeps a number on screen until
// its second is over: with 5 seconds, 0.5 gives 2.5 and shows 3, and 0 appears only at the very
// end.
void ReviveScreen::SetProgress(float timeLeft) {
  SetTimerValue(static_cast<int>(std::ceil(_timeToAutoHidePopup * timeLeft)));
  if (engine::UiImage* progress = _progressImage.Get()) {
    progress->SetFillAmount(timeLeft);
    progress->SetColor(_progressColorGradient.Evaluate(timeLeft));
  }
}

void ReviveScreen::SetTimerValue(int value) {
  // The tween calls this on its updates, so without this check the sound would restart within the
  // same second. Reaching 0 changes the text silently.
  if (value == _timerValue) return;
  _timerValue = value;
  if (engine::Text* timer = _timerText.Get()) timer->SetText(std::to_string(value));
  if (value != 0) SoundManager::Instance().PlaySxf(SoundSettings::Instance().ReviveTimerChangeValueSound);
}

void ReviveScreen::OnReviveClick() {
  ScreensManager& screens = ScreensManager::Instance();
  // The block and the pause come before the video request, so that an answer given at once can
  // undo them.
  screens.BlockUi();
  _autoHideTweener.Pause();
  engine::Ref<ReviveScreen> self(this);
  AdvertisementManager::Instance().ShowVideo(
      [self](bool isSuccess) {
        ReviveScreen* screen = self.Get();
        if (screen == nullptr) return;
        ScreensManager::Instance().UnBlockUi();
        if (isSuccess) {
          screen->Finish(true);
        } else {
          // The countdown goes on from where it was paused: stopped at 0.4 of 5 seconds, it has 2
          // seconds left.
          screen->_autoHideTweener.Resume();
        }
      },
      "");
}

void ReviveScreen::OnSkipClick() { Finish(false); }

void ReviveScreen::Finish(bool isSuccess) {
  // Killed first, so that the countdown cannot decline an offer that has already been answered.
  _autoHideTweener.Kill();
  // Hiding comes before the answer, so the callback is free to show another screen. The show info
  // is read after it and must survive the hide.
  ScreensManager::Instance().HideScreen<ReviveScreen>();
  // The screen may be shown again from inside the callback: answer from a copy.
  const auto* info = dynamic_cast<const ReviveScreenShowInfo*>(ShowData());
  std::function<void(bool)> callback = info ? info->Callback : nullptr;
  if (callback) callback(isSuccess);
}
