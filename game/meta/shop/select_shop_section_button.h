#pragma once
// The tab of a section in the vertical shop: tapping it asks for its section;
// the active tab comes to the front and shows its active picture.
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "ui/i_screen_component.h"

class SelectShopSectionButton : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(SelectShopSectionButton)

 public:
  engine::Event<> OnSectionButtonClicked;

  void SwitchActivity(bool isActive);

  void Create() override {}
  void Initialize(const ScreenBaseShowInfo* /*info*/) override {}
  void Show() override;
  void Hide() override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void OnClick() { OnSectionButtonClicked.Invoke(); }

  engine::Ref<engine::Button> _selectSectionButton;
  engine::Ref<engine::UiImage> _mainImage;
  std::string _activeSprite;  // sprite paths
  std::string _inActiveSprite;
};
