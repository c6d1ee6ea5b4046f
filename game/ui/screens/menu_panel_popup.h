#pragma once
#include "ui/screens/menu_panel_popup_base.h"

// The game's menu panel, shown on every entry into the menu state.
class MenuPanelPopup : public MenuPanelPopupBase {
  ENGINE_TYPE(MenuPanelPopup)
};
