#pragma once
// The level number: the game's level format with the completed levels plus an offset.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "ui/i_screen_component.h"

class UiLevelNumber : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(UiLevelNumber)

 public:
  void Create() override {}
  void Initialize(const ScreenBaseShowInfo*) override {}
  void Show() override;
  void Hide() override {}

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Text> _levelText;
  int _offset = 1;
};
