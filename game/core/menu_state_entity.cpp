/*
 * Adds the menu screen to the base entity's showing; without a screens service only the base part
 * runs.
 */
#include "core/menu_state_entity.h"

#include "core/seams/screens_service.h"
#include "core/seams/seam.h"

ENGINE_DEFINE_TYPE(MenuStateEntity, engine::Component)

void MenuStateEntity::Show() {
  GameStateEntity::Show();
  if (auto* screens = Seam<IScreensService>()) screens->ShowScreen(MenuScreen);
}
