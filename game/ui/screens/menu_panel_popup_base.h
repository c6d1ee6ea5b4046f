#pragma once
// The menu's bottom panel: one MenuPanelButton per game state it leads to.
// At most one button is highlighted: the pressed one, or the one standing for
// the state that is current when the panel shows or the menu is entered.
#include <vector>

#include "core/game_state.h"
#include "ui/popup_base.h"
#include "ui/screens/menu_panel_button.h"

class MenuPanelPopupBase : public PopupBase {
  ENGINE_TYPE(MenuPanelPopupBase)

 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void OnGameStateChanged(GameState state);
  void OnButtonSelected(MenuPanelButton* button);
  void DeselectAll();

  std::vector<engine::Ref<MenuPanelButton>> _menuPanelButtons;
};
