/*
 * Slows the game while a tutorial is shown and hands the close click to the show info's callback,
 * with Show and Hide pairing both the click handler and the time scale.
 */
#include "ui/screens/tutorial_screen_base.h"

#include <functional>

#include "core/time_manager.h"
#include "engine/assets/field_visitor.h"
#include "ui/screens/tutorial_screen_show_info.h"

ENGINE_DEFINE_TYPE(TutorialScreenBase, ScreenBase)

void TutorialScreenBase::Reflect(engine::FieldVisitor& v) {
  ScreenBase::Reflect(v);
  v.Field("_closeButton", _closeButton);
  v.Field("_timeScale", _timeScale);
}

void TutorialScreenBase::Show() {
  const bool wasHidden = !IsActive();
  ScreenBase::Show();
  if (!wasHidden) return;
  if (engine::Button* close = _closeButton.Get()) close->OnClick.Add(this, &TutorialScreenBase::OnCloseClick);
  // At the default scale of 0.001, one second of game time takes 1000 real seconds.
  TimeManager::Instance().SetTimeScaleImmediate(_timeScale);
}

void TutorialScreenBase::Hide(const ScreenBaseHideInfo* data) {
  const bool wasShown = IsActive();
  ScreenBase::Hide(data);
  // Hiding a tutorial that was not up must leave the time scale alone, as it may belong to
  // something else by then.
  if (!wasShown) return;
  if (engine::Button* close = _closeButton.Get()) close->OnClick.Remove(this, &TutorialScreenBase::OnCloseClick);
  TimeManager::Instance().SetDefaultImmediate();
}

// The click does not hide the screen itself, so without a callback the tutorial stays up.
void TutorialScreenBase::OnCloseClick() {
  const auto* info = dynamic_cast<const TutorialScreenShowInfo*>(ShowData());
  // The callback shows the next screen, which may re-initialise this one.
  std::function<void()> callback = info ? info->Callback : nullptr;
  if (callback) callback();
}
