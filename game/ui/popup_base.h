#pragma once
#include <vector>

#include "engine/ui/button.h"
#include "ui/screen_base.h"

// A screen shown over the current one; each of its close buttons hides it.
class PopupBase : public ScreenBase {
  ENGINE_TYPE(PopupBase)

 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void Close();

  std::vector<engine::Ref<engine::Button>> closeButtons;
};
