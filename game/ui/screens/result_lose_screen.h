#pragma once
// The level lost. Its next button asks for an interstitial; the way back to the
// menu is a ChangeGameStateButton on the same button.
#include "engine/ui/button.h"
#include "ui/screen_base.h"

class ResultLoseScreen : public ScreenBase {
  ENGINE_TYPE(ResultLoseScreen)

 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void OnNextClick();

  engine::Ref<engine::Button> _nextButton;
};
