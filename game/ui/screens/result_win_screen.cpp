/*
 * Turns the kills of the won level into a coin reward and pays it out once the player picks a
 * button. Show computes the reward and keeps it in _killsCurrencyReward; both buttons lead to
 * Collect, which multiplies that value. From there the coin animation drives the rest: its first
 * arrival credits the coins, and its end calls FinishCollect, which schedules the return to the
 * menu. Show must therefore run before a click can pay anything.
 */
#include "ui/screens/result_win_screen.h"

#include "core/delay_manager.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/game_state_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/engine.h"
#include "engine/ui/rect_transform.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "meta/currencies/main_money_handler.h"
#include "meta/rewards/reward_types.h"
#include "services/ads/advertisement_manager.h"
#include "ui/screens/universal_screen.h"
#include "ui/screens_manager.h"
#include "ui/text_format.h"

ENGINE_DEFINE_TYPE(ResultWinScreen, ScreenBase)

namespace {

// With no levels manager or no current level the count is 0, so the screen still shows, with a
// reward of 0.
int CurrentKillsCount() {
  const LevelsManager* levels = LevelsManager::ExistingInstance();
  const LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  return level ? level->KillsCount() : 0;
}

int CoinsPerKill() { return GameManager::SceneSettings()->MainCurrencyPerKill(); }

}  // namespace

// _killsCurrencyReward is not visited, because Show computes it afresh.
void ResultWinScreen::Reflect(engine::FieldVisitor& v) {
  ScreenBase::Reflect(v);
  v.Field("_nextButton", _nextButton);
  v.Field("_specialRewardButton", _specialRewardButton);
  v.Field("_killImagePoint", _killImagePoint);
  v.Field("_killCurrencyText", _killCurrencyText);
  v.Field("_killCountText", _killCountText);
  v.Field("_countTextFormat", _countTextFormat);
  v.Field("_rewardCurrencyTextFormat", _rewardCurrencyTextFormat);
  v.Field("_delayToHide", _delayToHide);
  v.Field("_specialRewardMultiplier", _specialRewardMultiplier);
}

void ResultWinScreen::Show() {
  const bool wasHidden = !IsActive();
  ScreenBase::Show();
  // A Show on a screen already up stops here: the handlers are not added twice and the reward
  // stays as first computed.
  if (!wasHidden) return;
  if (engine::Button* next = _nextButton.Get()) next->OnClick.Add(this, &ResultWinScreen::OnNextClick);
  if (engine::Button* special = _specialRewardButton.Get()) {
    special->OnClick.Add(this, &ResultWinScreen::OnSpecialRewardClick);
  }
  const int kills = CurrentKillsCount();
  // With 12 kills at 10 coins each this is 120; the default formats then give "+120" and "x12".
  _killsCurrencyReward = kills * CoinsPerKill();
  if (engine::Text* reward = _killCurrencyText.Get()) {
    reward->SetText(FormatText(_rewardCurrencyTextFormat, {std::to_string(_killsCurrencyReward)}));
  }
  if (engine::Text* count = _killCountText.Get()) count->SetText(FormatText(_countTextFormat, {std::to_string(kills)}));
}

void ResultWinScreen::Hide(const ScreenBaseHideInfo* data) {
  const bool wasShown = IsActive();
  ScreenBase::Hide(data);
  if (!wasShown) return;
  if (engine::Button* next = _nextButton.Get()) next->OnClick.Remove(this, &ResultWinScreen::OnNextClick);
  if (engine::Button* special = _specialRewardButton.Get()) {
    special->OnClick.Remove(this, &ResultWinScreen::OnSpecialRewardClick);
  }
}

void ResultWinScreen::OnNextClick() { Collect(1); }

void ResultWinScreen::OnSpecialRewardClick() {
  // The video ends later, when the screen may be gone, so the callback holds a Ref and checks it.
  // An unsuccessful video pays nothing and leaves both buttons usable.
  engine::Ref<ResultWinScreen> self(this);
  AdvertisementManager::Instance().ShowVideo(
      [self](bool isSuccess) {
        ResultWinScreen* screen = self.Get();
        if (screen && isSuccess) screen->Collect(screen->_specialRewardMultiplier);
      },
      "");
}

void ResultWinScreen::Collect(int multiplier) {
  ScreensManager& screens = ScreensManager::Instance();
  // A stored reward of 120 pays 120 through the next button and 600 through the special one at its
  // default multiplier of 5.
  const int reward = multiplier * _killsCurrencyReward;
  engine::Ref<ResultWinScreen> self(this);
  // Captures only the amount, so the coins are paid even if this screen is gone when they arrive;
  // finished, in contrast, needs the screen.
  auto credit = [reward] { Olvaren::ResourcesFramework::Demo::MainMoneyHandler::Instance().AddResource(reward); };
  auto finished = [self] {
    if (ResultWinScreen* screen = self.Get()) screen->FinishCollect();
  };
  const std::string coins(Olvaren::ResourcesFramework::RewardTypes::CurrencyMain);
  if (UniversalScreen* universal = screens.GetUniversalScreen<UniversalScreen>()) {
    universal->PlayCurrencyAnimation(coins, KillImageSpawnInfo(), finished, credit);
  } else {
    // No top bar to fly to: the reward is still paid and the screen still moves on.
    credit();
    finished();
  }
  // The blocker stays up until the delayed step in FinishCollect removes it. A second click in the
  // meantime would run Collect again and pay the same reward twice.
  screens.BlockUi();
}

// Prefers the world position of a RectTransform and falls back to the plain transform; without a
// kill image point the spawn info keeps its defaults.
CurrencyAnimationSpawnInfo ResultWinScreen::KillImageSpawnInfo() const {
  CurrencyAnimationSpawnInfo spawnInfo;
  if (const engine::SceneObject* point = _killImagePoint.Get()) {
    const auto* rect = point->GetComponent<engine::RectTransform>();
    spawnInfo.SpawnPosition = rect ? rect->WorldPosition() : point->GetTransform().Position();
  }
  return spawnInfo;
}

void ResultWinScreen::FinishCollect() {
  // The delayed step uses only the managers and reads nothing from the screen.
  DelayManager::Instance().ExecuteInTime(
      _delayToHide,
      [] {
        AdvertisementManager::Instance().ShowInterstitial("");
        ScreensManager::Instance().UnBlockUi();
        GameStateManager::Instance().SetGameState(GameState::Menu);
      },
      this);
}
