#pragma once
// A tutorial over a stage: while it is up the game runs at _timeScale (nearly
// frozen); its close button calls the show info's callback (a
// TutorialScreenShowInfo; another info gets no call), which shows the next
// screen and so hides this one. Hiding returns the game to normal speed.
#include "engine/ui/button.h"
#include "ui/screen_base.h"

class TutorialScreenBase : public ScreenBase {
  ENGINE_TYPE(TutorialScreenBase)

 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void OnCloseClick();

  engine::Ref<engine::Button> _closeButton;
  float _timeScale = 0.001f;
};
