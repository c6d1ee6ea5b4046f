/*
 * Registers the panel's type; its highlight handling is all MenuPanelPopupBase's.
 */
#include "ui/screens/menu_panel_popup.h"

ENGINE_DEFINE_TYPE(MenuPanelPopup, MenuPanelPopupBase)
