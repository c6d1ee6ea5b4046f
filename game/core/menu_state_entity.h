#pragma once
#include "core/game_state_entity.h"

// Stands for the menu; showing it also shows the menu screen.
class MenuStateEntity : public GameStateEntity<MenuStateEntity> {
  ENGINE_TYPE(MenuStateEntity)

 public:
  static constexpr const char* MenuScreen = "MenuScreen";

 protected:
  void Show() override;
};
