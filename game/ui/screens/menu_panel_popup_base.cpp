/*
 * Moves the panel's highlight between its buttons while the popup is shown. Show subscribes to
 * game state changes and to the buttons' OnSelected, and Hide undoes both. A press clears every
 * button and selects the sender.
 */
#include "ui/screens/menu_panel_popup_base.h"

#include "core/game_state_manager.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(MenuPanelPopupBase, PopupBase)

void MenuPanelPopupBase::Reflect(engine::FieldVisitor& v) {
  PopupBase::Reflect(v);
  v.Field("_menuPanelButtons", _menuPanelButtons);
}

void MenuPanelPopupBase::Show() {
  const bool wasHidden = !IsActive();
  PopupBase::Show();
  if (!wasHidden) return;
  GameStateManager::Instance().OnGameStateChanged.Add(this, &MenuPanelPopupBase::OnGameStateChanged);
  for (auto& entry : _menuPanelButtons) {
    if (MenuPanelButton* button = entry.Get()) button->OnSelected.Add(this, &MenuPanelPopupBase::OnButtonSelected);
  }
}

void MenuPanelPopupBase::Hide(const ScreenBaseHideInfo* data) {
  // Read first because an unanimated hide turns the canvas off inside the base call, and the
  // subscriptions would then stay.
  const bool wasShown = IsActive();
  PopupBase::Hide(data);
  if (!wasShown) return;
  GameStateManager::Instance().OnGameStateChanged.Remove(this, &MenuPanelPopupBase::OnGameStateChanged);
  for (auto& entry : _menuPanelButtons) {
    if (MenuPanelButton* button = entry.Get()) button->OnSelected.Remove(this, &MenuPanelPopupBase::OnButtonSelected);
  }
}

// Back in the menu every highlight is cleared, except that of the button standing
// for the menu itself.
void MenuPanelPopupBase::OnGameStateChanged(GameState state) {
  // Other states leave the highlights alone, so a pressed button keeps its own when the state it
  // leads to begins.
  if (state != GameState::Menu) return;
  for (auto& entry : _menuPanelButtons) {
    if (MenuPanelButton* button = entry.Get()) button->SwitchSelectionActivity(button->SwitchState() == state);
  }
}

void MenuPanelPopupBase::OnButtonSelected(MenuPanelButton* button) {
  // SwitchSelectionActivity does not raise OnSelected, so clearing and selecting here cannot call
  // this handler again.
  DeselectAll();
  if (button) button->SwitchSelectionActivity(true);
}

void MenuPanelPopupBase::DeselectAll() {
  for (auto& entry : _menuPanelButtons) {
    if (MenuPanelButton* button = entry.Get()) button->SwitchSelectionActivity(false);
  }
}
