/*
 * Adapts the horizontal shop to the game: it supplies the coin amount for an advertisement, sends
 * the player to the menu on closing, and plays a pose when a section button is selected.
 */
#include "ui/screens/shop_screen.h"

#include "characters/animation/player_animation_controller.h"
#include "characters/player_character.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/game_state_manager.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"

ENGINE_DEFINE_TYPE(ShopScreen, HorizontalShopScreen)

int32_t ShopScreen::AdMoneyAmount() const {
  const auto& settings = GameManager::Instance().GetGameSettings();
  // Without loaded settings the amount comes from the default value of a fresh GameSettings.
  return settings ? settings->MoneyAmountForAd : GameSettings{}.MoneyAmountForAd;
}

void ShopScreen::CloseShop() {
  HorizontalShopScreen::CloseShop();
  GameStateManager::Instance().SetGameState(GameState::Menu);
}

void ShopScreen::SectionOnOnSectionButtonSelected(const std::string& skinType) {
  HorizontalShopScreen::SectionOnOnSectionButtonSelected(skinType);
  LevelBase* level = LevelsManager::Instance().CurrentLevel();
  PlayerCharacter* player = level ? level->Player() : nullptr;
  // A missing level, player or animation controller skips only the pose; the base class has
  // already handled the selection.
  if (::PlayerAnimationController* animation = player ? player->PlayerAnimationController() : nullptr) {
    animation->PlayShopSelect();
  }
}
