#pragma once
// One button of the menu's bottom panel, standing for the game state its
// ChangeGameStateButton switches to. It shows the selected look while that
// state is current when the panel shows, and after it was pressed.
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "ui/buttons/change_game_state_button.h"
#include "ui/components/switchable_ui_image.h"
#include "ui/i_screen_component.h"

class MenuPanelButton : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(MenuPanelButton)

 public:
  engine::Event<MenuPanelButton*> OnSelected;

  void SwitchSelectionActivity(bool isActive);
  bool IsSelected() const { return _isSelected; }
  // The state this button stands for; None without a state button.
  GameState SwitchState() const;

  void Create() override {}
  void Initialize(const ScreenBaseShowInfo* info) override;
  void Show() override;
  void Hide() override {}

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void Select();

  engine::Ref<SwitchableUiImage> _selectSwitchableUiImage;
  engine::Ref<ChangeGameStateButton> _changeGameStateButton;
  bool _isSelected = false;
};
