/*
 * Shows health as a share of the start health on two fill images. RefreshHealth cancels what an
 * earlier change left pending, sets one image at once and brings the other to the same fill,
 * either directly or by a delayed tween. The handles of the delay and the tweens are kept for that
 * cancelling.
 */
#include "characters/health/character_health_bar.h"

#include "core/delay_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/ui/ui_tweens.h"

ENGINE_DEFINE_TYPE(CharacterHealthBar, engine::Component)

void CharacterHealthBar::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_currentHealthBar", _currentHealthBar);
  v.Field("_fallingHealthBar", _fallingHealthBar);
  v.Field("_changeFillTime", _changeFillTime);
  v.Field("_changeFillDelay", _changeFillDelay);
}

void CharacterHealthBar::StopPending() {
  DelayManager::Instance().StopExecuter(_delayHandle);
  _delayHandle = {};
  for (const engine::TweenHandle& tween : _startedTweeners) tween.Kill();
  _startedTweeners.clear();
}

void CharacterHealthBar::RefreshHealth(float newValue, bool isAnimate, std::function<void()> callback) {
  StopPending();
  engine::UiImage* current = _currentHealthBar.Get();
  engine::UiImage* falling = _fallingHealthBar.Get();
  if (current == nullptr || falling == nullptr) {
    // The callback runs even with an image missing, so a caller that hides the bar in it still
    // gets its turn.
    if (callback) callback();
    return;
  }
  // A start health of 0 would fill by infinity; the bar is then simply empty.
  const float fill = _startHealth > 0.0f ? newValue / _startHealth : 0.0f;
  // With a start health of 100 and the current image at 0.8, a drop to 50 gives 0.5: the current
  // image jumps and the falling one follows. A rise to 90 gives 0.9, and the roles swap.
  const bool rises = current->FillAmount() < fill;
  engine::UiImage& animated = rises ? *current : *falling;
  (rises ? *falling : *current).SetFillAmount(fill);
  if (!isAnimate) {
    animated.SetFillAmount(fill);
    if (callback) callback();
    return;
  }
  engine::Ref<engine::UiImage> animatedRef(animated);
  _delayHandle = DelayManager::Instance().ExecuteInTimeUnscaled(
      _changeFillDelay,
      [this, animatedRef, fill, callback = std::move(callback)] {
        engine::UiImage* bar = animatedRef.Get();
        if (bar == nullptr) return;
        engine::TweenHandle tween = engine::TweenFill(*bar, fill, _changeFillTime);
        if (callback) tween.OnComplete(callback);
        _startedTweeners.push_back(tween);
      },
      this);
}
