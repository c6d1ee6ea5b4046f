/*
 * Registers the menu, match and shop transitions, whose actions reach levels and screens through
 * seams. An action whose service is unset does nothing, while the transition stays registered.
 */
#include "core/local_game_state_manager.h"

#include "core/seams/levels_service.h"
#include "core/seams/screens_service.h"
#include "core/seams/seam.h"

ENGINE_DEFINE_TYPE(LocalGameStateManager, GameStateManager)

namespace {

void CreateLevel() {
  if (auto* levels = Seam<ILevelsService>()) levels->CreateLevel();
}

void StartMatch() {
  if (auto* levels = Seam<ILevelsService>()) levels->StartMatch();
}

void ShowMenuPanel() {
  if (auto* screens = Seam<IScreensService>()) screens->ShowPopup(LocalGameStateManager::MenuPanelPopup);
}

void HideMenuPanel() {
  if (auto* screens = Seam<IScreensService>()) screens->HidePopup(LocalGameStateManager::MenuPanelPopup);
}

}  // namespace

void LocalGameStateManager::Initialize() {
  GameStateManager::Initialize();
  // One action serves both ways in, so a finished match gets a newly built level before the menu
  // panel appears.
  RegisterState(GameState::Menu, {GameState::None, GameState::Game}, [] {
    CreateLevel();
    ShowMenuPanel();
  });
  RegisterState(GameState::Game, GameState::Menu, [] {
    HideMenuPanel();
    StartMatch();
  });
  // Coming back from the shop keeps the level already built; only the panel returns.
  RegisterState(GameState::Menu, GameState::Shop, [] { ShowMenuPanel(); });
  RegisterState(GameState::Shop, GameState::Menu, [] { HideMenuPanel(); });
}
