#include "core/game_state.h"

const char* ToString(GameState state) {
  switch (state) {
    case GameState::None: return "None";
    case GameState::Menu: return "Menu";
    case GameState::Game: return "Game";
    case GameState::Shop: return "Shop";
  }
  return "None";
}
