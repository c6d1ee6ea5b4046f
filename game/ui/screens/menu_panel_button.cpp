/*
 * Links a button's look to its selection flag. Initialize hands the look one callback that selects
 * the button and one that reads the flag, and each write to the flag is followed by Refresh. Show
 * sets the flag from the current game state.
 */
#include "ui/screens/menu_panel_button.h"

#include "core/game_state_manager.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(MenuPanelButton, engine::Component)

void MenuPanelButton::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_selectSwitchableUiImage", _selectSwitchableUiImage);
  v.Field("_changeGameStateButton", _changeGameStateButton);
}

GameState MenuPanelButton::SwitchState() const {
  const ChangeGameStateButton* stateButton = _changeGameStateButton.Get();
  return stateButton ? stateButton->SwitchState() : GameState::None;
}

void MenuPanelButton::Initialize(const ScreenBaseShowInfo* /*info*/) {
  SwitchableUiImage* look = _selectSwitchableUiImage.Get();
  if (look == nullptr) return;
  // The callbacks hold a reference instead of this and test it on each call; once it is empty,
  // they do nothing or report unselected.
  engine::Ref<MenuPanelButton> self(this);
  look->Initialize([self] { if (MenuPanelButton* button = self.Get()) button->Select(); },
                   [self] {
                     const MenuPanelButton* button = self.Get();
                     return button && button->_isSelected;
                   });
}

void MenuPanelButton::Show() {
  SwitchSelectionActivity(GameStateManager::Instance().GetGameState() == SwitchState());
}

void MenuPanelButton::SwitchSelectionActivity(bool isActive) {
  _isSelected = isActive;
  if (SwitchableUiImage* look = _selectSwitchableUiImage.Get()) look->Refresh();
}

void MenuPanelButton::Select() {
  _isSelected = true;
  if (SwitchableUiImage* look = _selectSwitchableUiImage.Get()) look->Refresh();
  // Comes last because MenuPanelPopupBase answers by deselecting all its buttons and then
  // selecting this one again.
  OnSelected.Invoke(this);
}
