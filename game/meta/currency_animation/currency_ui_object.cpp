/*
 * Ends a coin's flight in a fixed order: the tweens are killed, the listeners are taken off the
 * coin, the coin is given up, and only then are the listeners told. By the time they run, the coin
 * may already be serving another flight.
 */
#include "meta/currency_animation/currency_ui_object.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "presentation/pools/pool_manager.h"

ENGINE_DEFINE_TYPE(CurrencyUiObject, engine::Component)

void CurrencyUiObject::StopTweener() {
  for (const engine::TweenHandle& tween : CurrentTweeners) tween.Kill();
  CurrentTweeners.clear();
}

void CurrencyUiObject::DestroyObject() {
  StopTweener();
  // Moved to a local before the pool gets the coin, so a listener added for its next flight is
  // neither raised here nor wiped.
  engine::Event<> destroyed = std::move(CurrencyObjectDestroyed);
  CurrencyObjectDestroyed.Clear();
  // Without a pool manager the coin is only switched off; the event is raised either way.
  if (PoolManager* pools = PoolManager::ExistingInstance()) {
    pools->ReturnToPool(&GetSceneObject());
  } else {
    GetSceneObject().SetActive(false);
  }
  destroyed.Invoke();
}

engine::RectTransform* CurrencyUiObject::Rect() { return GetSceneObject().GetComponent<engine::RectTransform>(); }
