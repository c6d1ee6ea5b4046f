/*
 * Fades the menu's background on hide and restores it on show. On the way into the game, the end
 * of the fade can complete the hide.
 */
#include "ui/screens/menu_screen.h"

#include "core/game_state_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/ui/ui_tweens.h"

ENGINE_DEFINE_TYPE(MenuScreen, ScreenBase)

void MenuScreen::Reflect(engine::FieldVisitor& v) {
  ScreenBase::Reflect(v);
  v.Field("_backgroundHideInfo", _backgroundHideInfo);
  v.Field("_backgroundCanvasGroup", _backgroundCanvasGroup);
}

void MenuScreen::Show() {
  ScreenBase::Show();
  // A fade still running would lower the alpha again after the reset below.
  _backgroundTweener.Kill();
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) background->SetAlpha(1.0f);
}

void MenuScreen::Hide(const ScreenBaseHideInfo* data) {
  // Into the game the menu fades out over the level before it switches off.
  if (wasShowed && GameStateManager::Instance().GetGameState() == GameState::Game) {
    // Must precede the base Hide, which would otherwise complete at once when no animation plays.
    SetManualControlHideCallback(true);
  }
  ScreenBase::Hide(data);
  _backgroundTweener.Kill();
  engine::CanvasGroup* background = _backgroundCanvasGroup.Get();
  if (background == nullptr) {
    // With no background there is no tween to complete a pending hide.
    InvokeHideCallback();
    return;
  }
  _backgroundTweener = engine::TweenFade(*background, _backgroundHideInfo.Value, _backgroundHideInfo.Duration);
  // If the hide is already complete, this call finds no callback and changes nothing.
  _backgroundTweener.SetEase(_backgroundHideInfo.Curve).OnComplete([this] { InvokeHideCallback(); });
}
