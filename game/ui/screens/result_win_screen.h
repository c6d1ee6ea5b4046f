#pragma once
// The level won, with its kill count. The way back to the menu is a
// ChangeGameStateButton on the continue button.
#include <string>

#include "engine/ui/text.h"
#include "ui/screen_base.h"

class ResultWinScreen : public ScreenBase {
  ENGINE_TYPE(ResultWinScreen)

 public:
  void Show() override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Text> _killCountText;
  std::string _countTextFormat = "x{0}";
};
