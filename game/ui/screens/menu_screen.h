#pragma once
#include "camera/tween_info.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "ui/screen_base.h"

// The main menu over the already built level. Leaving it for the game fades its
// background out before it switches off.
class MenuScreen : public ScreenBase {
  ENGINE_TYPE(MenuScreen)

 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  TweenInfo _backgroundHideInfo;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::TweenHandle _backgroundTweener;
};
