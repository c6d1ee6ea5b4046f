#pragma once
// The level won: the kill count and its coin reward. "Next" collects the
// reward; the special button offers it _specialRewardMultiplier times for a
// rewarded video (nothing changes when the video is not earned). Collecting
// flies the coins into the top bar with the interface blocked, credits them on
// the first arrival, then, _delayToHide seconds after the animation, shows an
// interstitial and returns to the menu.
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/currency_animation/currency_animation_spawn_info.h"
#include "ui/screen_base.h"

class ResultWinScreen : public ScreenBase {
  ENGINE_TYPE(ResultWinScreen)

 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  int KillsCurrencyReward() const { return _killsCurrencyReward; }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void OnNextClick();
  void OnSpecialRewardClick();
  void Collect(int multiplier);
  void FinishCollect();
  // The coins spring from the kill reward's picture.
  CurrencyAnimationSpawnInfo KillImageSpawnInfo() const;

  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Button> _specialRewardButton;
  engine::Ref<engine::SceneObject> _killImagePoint;
  engine::Ref<engine::Text> _killCurrencyText;
  engine::Ref<engine::Text> _killCountText;
  std::string _countTextFormat = "x{0}";
  std::string _rewardCurrencyTextFormat = "+{0}";
  float _delayToHide = 1.0f;  // seconds
  int _specialRewardMultiplier = 5;
  int _killsCurrencyReward = 0;
};
