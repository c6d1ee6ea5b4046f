#pragma once
// Flies coins into one counter: a burst springs out of the source, spreads for a
// moment, then the coins fly one after another into the counter's icon, which
// pops at every hit. The first arrival and the last are reported to the caller,
// who credits the money at the first. Runs on game time, on the delay manager
// rather than on this component, so hiding or switching off the screen does not
// stop it and its callers are always answered; only destroying the coins does.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/haptics.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_handle.h"
#include "meta/currency_animation/currency_animation_spawn_info.h"
#include "services/ads/multicall_info.h"

namespace engine {
class RectTransform;
}
class CurrencyAnimationSettings;
class CurrencyUiObject;

class CurrencyAnimationController : public engine::Component {
  ENGINE_TYPE(CurrencyAnimationController)

 public:
  using Callback = std::function<void()>;

  engine::RectTransform* TargetCurrencyPoint() const { return targetCurrencyPoint.Get(); }

  void Play(const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
            std::shared_ptr<const CurrencyAnimationSettings> info, Callback animationCallback,
            Callback firstCollideCallback);
  // Pops the counter's icon unless a pop is running.
  void BounceTargetPoint(const CurrencyAnimationSettings& info);

  // Coins under spawnCurrencyRoot now, for checks.
  int FlyingCount() const;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  static engine::Routine Spawning(engine::Ref<CurrencyAnimationController> self, CurrencyAnimationSpawnInfo spawnInfo,
                                  std::shared_ptr<const CurrencyAnimationSettings> info, Callback animationCallback,
                                  Callback firstCollideCallback);
  CurrencyUiObject* SpawnCoin(const CurrencyAnimationSpawnInfo& spawnInfo, const CurrencyAnimationSettings& info);
  void SpreadOut(CurrencyUiObject& coin, const CurrencyAnimationSettings& info);
  void Push(CurrencyUiObject& coin, std::shared_ptr<const CurrencyAnimationSettings> info);
  void Collide(CurrencyUiObject& coin, const CurrencyAnimationSettings& info);
  void PlayCollideFeedback();
  // A point of the window in the anchored space of a child of spawnCurrencyRoot.
  glm::vec2 WindowToAnchored(glm::vec2 windowPoint, const engine::RectTransform& child) const;
  glm::vec2 WorldToWindow(glm::vec3 world) const;

  engine::Ref<engine::RectTransform> spawnCurrencyRoot;
  engine::Ref<engine::RectTransform> targetCurrencyPoint;
  MulticallInfo collideIteractionMulticallInfo = MulticallInfo::CoinsFinishFlyIteraction();
  std::string _collideSound;
  engine::HapticKind _collideHaptic = engine::HapticKind::Light;
  engine::TweenHandle scaleTargetTween;
};
