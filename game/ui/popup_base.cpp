/*
 * Ties the close buttons to the popup's visibility: while it is shown, a click runs Close, which
 * asks the screens manager to hide it.
 */
#include "ui/popup_base.h"

#include "engine/assets/field_visitor.h"
#include "ui/screens_manager.h"

ENGINE_DEFINE_TYPE(PopupBase, ScreenBase)

void PopupBase::Reflect(engine::FieldVisitor& v) {
  ScreenBase::Reflect(v);
  v.Field("closeButtons", closeButtons);
}

void PopupBase::Show() {
  // Read before the base call turns the canvas on, so that showing an active popup adds no second
  // subscription.
  const bool wasHidden = !IsActive();
  ScreenBase::Show();
  if (!wasHidden) return;
  for (auto& button : closeButtons) {
    if (engine::Button* closeButton = button.Get()) closeButton->OnClick.Add(this, &PopupBase::Close);
  }
}

void PopupBase::Hide(const ScreenBaseHideInfo* data) {
  const bool wasShown = IsActive();
  ScreenBase::Hide(data);
  if (!wasShown) return;
  for (auto& button : closeButtons) {
    if (engine::Button* closeButton = button.Get()) closeButton->OnClick.Remove(this, &PopupBase::Close);
  }
}

void PopupBase::Close() { ScreensManager::Instance().HidePopup(*this, nullptr); }
