#pragma once
// The game's shop as the booted game shows it, over the real skins and the coins
// store, with the advertisement manager on the fake ad network.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_state_manager.h"
#include "engine/platform/fake_platform.h"
#include "meta/currencies/main_money_handler.h"
#include "meta/rewards/default_skin_reward.h"
#include "meta/shop/default_skin_shop_section.h"
#include "meta/skins/default_skin_resource_handler.h"
#include "support/set_field.h"
#include "ui/screens/shop_screen.h"
#include "ui_world.h"

namespace shop_testing {

inline constexpr const char* kUnlockRandom = "ShopScreen/SafeArea/UnlockRandomButton";
inline constexpr const char* kGetMoney = "ShopScreen/SafeArea/GetMoneyButton";
inline constexpr const char* kClose = "ShopScreen/SafeArea/CloseButton";
inline const engine::AdUnit kRewarded{engine::AdFormat::Rewarded, "cutline-rewarded"};  // Data/Ads/MediationSettings

using Coins = Olvaren::ResourcesFramework::Demo::MainMoneyHandler;

// One game per instance; a table test makes one per case.
class ShopWorld {
 public:
  // The whole game as it starts, in the menu, with the ad network up and a video loaded.
  ShopWorld() : ui(ui_testing::BootTheGame{}) {
    ui.Settle();
    Deliver(engine::AdNotificationKind::Initialized, {});
    Deliver(engine::AdNotificationKind::Loaded, kRewarded);
  }

  // Into the shop state, as the menu's shop button goes.
  ShopScreen& Open() {
    GameStateManager::Instance().SetGameState(GameState::Shop);
    ui.Settle();
    ShopScreen* screen = ui.screens.GetCurrentScreen<ShopScreen>();
    if (screen == nullptr) throw std::runtime_error("the shop state shows no shop");
    return *screen;
  }
  void Close() {
    ui.Tap(kClose);
    ui.Settle();
  }

  DefaultSkinShopSection& Section() {
    ShopScreen* screen = ui.screens.GetScreen<ShopScreen>();
    auto* section = screen ? dynamic_cast<DefaultSkinShopSection*>(screen->Sections().front()) : nullptr;
    if (section == nullptr) throw std::runtime_error("the shop has no skins section");
    return *section;
  }
  std::vector<DefaultSkinShopButton*> Buttons() { return Section().CreatedButtons(); }
  DefaultSkinShopButton& Button(const std::string& skinId) {
    for (DefaultSkinShopButton* button : Buttons()) {
      auto* skin = dynamic_cast<DefaultSkinReward*>(button->GetSkin());
      if (skin && skin->SkinId() == skinId) return *button;
    }
    throw std::runtime_error("no button for " + skinId);
  }
  static DefaultSkinReward& Skin(DefaultSkinShopButton& button) { return *dynamic_cast<DefaultSkinReward*>(button.GetSkin()); }
  SkinState State(const std::string& skinId) { return Skin(Button(skinId)).CurrentSkinState(); }

  // Every skin becomes owned except these.
  void OwnAllBut(const std::vector<std::string>& locked) {
    for (const auto& reward : DefaultSkinResourceHandler::Instance().AvailableSkins()) {
      auto* skin = dynamic_cast<DefaultSkinReward*>(reward.get());
      if (skin && std::find(locked.begin(), locked.end(), skin->SkinId()) == locked.end()) skin->Collect();
    }
  }
  void TapSkin(const std::string& skinId) {
    engine::Transform* select = Button(skinId).GetSceneObject().GetTransform().Find("SelectionRoot/Background");
    ASSERT_NE(select, nullptr);
    ui.Tap(ui.world.GetUi().CenterOf(select->GetSceneObject()).value_or(glm::vec2(-1.0f)));
  }
  bool Available(const std::string& path) {
    engine::SceneObject* object = ui.Find(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->Interactable();
  }
  int32_t Balance() { return Coins::Instance().Balance(); }

  void Deliver(engine::AdNotificationKind kind, const engine::AdUnit& ad) {
    ui.world.GetPlatform().ads.Deliver({.kind = kind, .ad = ad, .error = {}, .reward = {}});
    ui.world.Step();
  }

  ui_testing::UiWorld ui;
};

class ShopFixture : public ::testing::Test, public ShopWorld {};

}  // namespace shop_testing
