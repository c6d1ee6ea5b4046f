/*
 * Ties a lost level's next button to an interstitial request, with Show adding the click handler
 * and Hide removing it only when the screen was really hidden or shown before the call.
 */
#include "ui/screens/result_lose_screen.h"

#include "engine/assets/field_visitor.h"
#include "services/ads/advertisement_manager.h"

ENGINE_DEFINE_TYPE(ResultLoseScreen, ScreenBase)

void ResultLoseScreen::Reflect(engine::FieldVisitor& v) {
  ScreenBase::Reflect(v);
  v.Field("_nextButton", _nextButton);
}

void ResultLoseScreen::Show() {
  // Read before the base call, which may change it; without the check a repeated Show would add
  // the handler a second time.
  const bool wasHidden = !IsActive();
  ScreenBase::Show();
  if (!wasHidden) return;
  if (engine::Button* next = _nextButton.Get()) next->OnClick.Add(this, &ResultLoseScreen::OnNextClick);
}

void ResultLoseScreen::Hide(const ScreenBaseHideInfo* data) {
  const bool wasShown = IsActive();
  ScreenBase::Hide(data);
  if (!wasShown) return;
  if (engine::Button* next = _nextButton.Get()) next->OnClick.Remove(this, &ResultLoseScreen::OnNextClick);
}

void ResultLoseScreen::OnNextClick() { AdvertisementManager::Instance().ShowInterstitial(""); }
