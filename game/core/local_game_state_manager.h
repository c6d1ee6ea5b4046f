#pragma once
// This game's transitions: building the level on the way to the menu from the
// start or from a match, starting the match, and the menu panel around the shop.
#include "core/game_state_manager.h"

class LocalGameStateManager : public GameStateManager {
  ENGINE_TYPE(LocalGameStateManager)

 public:
  static constexpr const char* MenuPanelPopup = "MenuPanelPopup";

  void Initialize() override;
};
