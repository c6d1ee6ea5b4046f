#pragma once
// The title of a finished level: its format with the number of the level just played.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "ui/i_screen_component.h"

class LevelCompleteUiElement : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(LevelCompleteUiElement)

 public:
  void Create() override {}
  void Initialize(const ScreenBaseShowInfo*) override {}
  void Show() override;
  void Hide() override {}

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Text> _currentLevelText;
  std::string _levelTextFormat = "关卡 {0}";
};
