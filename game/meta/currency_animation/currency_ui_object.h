#pragma once
// One flying coin: an interface image taken from the pool. It keeps the tweens
// that move it so they can be stopped where it stands, and tells who waits on it
// when it is done (its arrival, or the end of the animation it belongs to).
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class RectTransform;
}

class CurrencyUiObject : public engine::Component {
  ENGINE_TYPE(CurrencyUiObject)

 public:
  std::vector<engine::TweenHandle> CurrentTweeners;
  // Raised once per flight, by DestroyObject; cleared after it, as the coin goes back to the pool.
  engine::Event<> CurrencyObjectDestroyed;

  // Kills every running tween of the coin where it stands.
  void StopTweener();
  // Stops the tweens, raises CurrencyObjectDestroyed and hands the coin back to the pool.
  void DestroyObject();

  engine::RectTransform* Rect();
};
