/*
 * Runs a coin burst as one routine plus tweens. Play hands Spawning to the delay manager; it takes
 * coins from the pool, spreads them, waits, then pushes them one by one. The end of a coin's
 * shrinking tween leads to Collide, which pops the icon, retires the coin and asks for feedback.
 * The caller's callbacks hang on the CurrencyObjectDestroyed events of the first and last coins,
 * so they must be attached after SpawnCoin has cleared those events and before the first wait.
 */
#include "meta/currency_animation/currency_animation_controller.h"

#include <vector>

#include "core/delay_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "meta/currency_animation/currency_animation_settings.h"
#include "meta/currency_animation/currency_ui_object.h"
#include "presentation/pools/pool_manager.h"
#include "presentation/sound/sound_manager.h"
#include "services/ads/multicall_locker_utils.h"
#include "ui/screens_manager.h"

ENGINE_DEFINE_TYPE(CurrencyAnimationController, engine::Component)

void CurrencyAnimationController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("spawnCurrencyRoot", spawnCurrencyRoot);
  v.Field("targetCurrencyPoint", targetCurrencyPoint);
  v.Field("_collideSound", _collideSound);
  v.Field("_collideHaptic", _collideHaptic);
}

void CurrencyAnimationController::Play(const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
                                       std::shared_ptr<const CurrencyAnimationSettings> info,
                                       Callback animationCallback, Callback firstCollideCallback) {
  DelayManager::Instance().ExecuteRoutine(Spawning(engine::Ref<CurrencyAnimationController>(this),
                                                   currencyAnimationSpawnInfo, std::move(info),
                                                   std::move(animationCallback), std::move(firstCollideCallback)));
}

// Static and with parameters taken by value, because the routine outlives the call to Play: it
// holds its own copies and reaches the controller only through a Ref that can turn null during a
// wait.
engine::Routine CurrencyAnimationController::Spawning(engine::Ref<CurrencyAnimationController> self,
                                                      CurrencyAnimationSpawnInfo spawnInfo,
                                                      std::shared_ptr<const CurrencyAnimationSettings> info,
                                                      Callback animationCallback, Callback firstCollideCallback) {
  const bool shouldBlockUi = spawnInfo.ShouldBlockUi;
  // Undoes the BlockUi below before answering, so the caller's callback runs with this burst's
  // blocker already released.
  auto finish = [shouldBlockUi, animationCallback = std::move(animationCallback)] {
    if (shouldBlockUi) {
      if (ScreensManager* screens = ScreensManager::ExistingInstance()) screens->UnBlockUi();
    }
    if (animationCallback) animationCallback();
  };
  // An override wins even without settings; with neither, the count is 0 and the burst is answered
  // at once with no error logged.
  const int count = spawnInfo.ShouldOverrideSpawnCount ? spawnInfo.OverridenSpawnCount
                    : info                             ? info->CurrencyObjectsCount
                                                       : 0;
  if (shouldBlockUi) ScreensManager::Instance().BlockUi();

  std::vector<engine::Ref<CurrencyUiObject>> coins;
  CurrencyAnimationController* controller = self.Get();
  if (controller && info && info->CurrencyTemplate && controller->spawnCurrencyRoot) {
    for (int i = 0; i < count; ++i) {
      CurrencyUiObject* coin = controller->SpawnCoin(spawnInfo, *info);
      // A failed spawn ends the loop but keeps the coins already made, so the burst is only
      // shorter. If the very first fails, the list is empty and the caller is answered below.
      if (coin == nullptr) break;
      controller->SpreadOut(*coin, *info);
      coins.emplace_back(coin);
    }
  } else if (controller && count > 0) {
    engine::LogError("CurrencyAnimationController: no " +
                     std::string(!info                             ? "settings"
                                 : !controller->spawnCurrencyRoot ? "spawnCurrencyRoot"
                                                                  : "CurrencyTemplate") +
                     " on " + controller->GetSceneObject().Name() + "; the currency arrives at once");
  }
  if (coins.empty()) {
    // Nothing flies, but the caller still has to hear, or it would wait behind its blocker for ever.
    if (firstCollideCallback) firstCollideCallback();
    finish();
    co_return;
  }
  // With one coin both go to it, the first arrival first.
  if (firstCollideCallback) coins.front().Get()->CurrencyObjectDestroyed.Add(firstCollideCallback);
  // Get() needs no check here: the coins were made in this same run, with no wait in between.
  coins.back().Get()->CurrencyObjectDestroyed.Add(finish);

  // A non-empty list proves that info is set. With the default settings the spread ends at 0.3 s,
  // pushes start at 0.4 s and take 0.5 s, so the first of ten coins lands at about 0.9 s and the
  // last at about 1.35 s.
  co_await engine::Seconds{info->DelayBeforePush};
  for (const engine::Ref<CurrencyUiObject>& ref : coins) {
    // Looked up again for each coin, since the controller may have been destroyed during the wait.
    // A coin that is gone is skipped and the rest still fly.
    controller = self.Get();
    if (controller == nullptr) co_return;
    if (CurrencyUiObject* coin = ref.Get()) controller->Push(*coin, info);
    // No pause means together, not one frame apart.
    if (info->DelayBetweenPushObjects > 0.0f) co_await engine::Seconds{info->DelayBetweenPushObjects};
  }
}

// Returns a coin reset for a new flight, or null when the pool gives nothing or the template lacks
// a needed component. Spawning has already checked spawnCurrencyRoot and CurrencyTemplate.
CurrencyUiObject* CurrencyAnimationController::SpawnCoin(const CurrencyAnimationSpawnInfo& spawnInfo,
                                                         const CurrencyAnimationSettings& info) {
  engine::RectTransform& root = *spawnCurrencyRoot.Get();
  engine::SceneObject* object = PoolManager::Instance().GetFromPool(*info.CurrencyTemplate, &root.GetTransform());
  if (object == nullptr) return nullptr;
  auto* coin = object->GetComponent<CurrencyUiObject>();
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (coin == nullptr || rect == nullptr) {
    engine::LogError("CurrencyAnimationController: " + info.CurrencyTemplate->ResourcePath() +
                     " has no CurrencyUiObject and RectTransform; nothing flies");
    if (PoolManager* pools = PoolManager::ExistingInstance()) pools->ReturnToPool(object);
    return nullptr;
  }
  // A pooled coin may still carry its last flight: old listeners would answer an earlier caller
  // again, and Push leaves the scale at 0 and the rotation turned.
  coin->StopTweener();
  coin->CurrencyObjectDestroyed.Clear();
  engine::Transform& transform = object->GetTransform();
  transform.SetLocalScale(info.StartScale);
  transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  engine::SetAsLastSibling(transform);
  // An anchored position is used as it is, without its z; a world position goes through the window
  // into the root's anchored space.
  if (spawnInfo.IsAnchoredPosition) {
    rect->SetAnchoredPosition(glm::vec2(spawnInfo.SpawnPosition));
  } else {
    rect->SetAnchoredPosition(WindowToAnchored(WorldToWindow(spawnInfo.SpawnPosition), *rect));
  }
  return coin;
}

void CurrencyAnimationController::SpreadOut(CurrencyUiObject& coin, const CurrencyAnimationSettings& info) {
  engine::Random& random = engine::Random::Shared();
  glm::vec2 direction(0.0f);
  // Draws from a square until the point falls inside the unit circle, so diagonals are not
  // favoured: (0.9, 0.9) has a squared length of 1.62 and is drawn again. Near-zero vectors are
  // rejected because they can't be normalized.
  while (glm::dot(direction, direction) < 1e-6f || glm::dot(direction, direction) > 1.0f) {
    direction = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  }
  direction = glm::normalize(direction);
  const float distance = random.Range(0.0f, info.SpreadOutRadius);
  coin.StopTweener();
  engine::Transform& transform = coin.GetSceneObject().GetTransform();
  const float angle = transform.LocalEulerAngles().z + random.Range(-info.SpreadOutRotation, info.SpreadOutRotation);
  coin.CurrentTweeners.push_back(engine::TweenLocalRotationZ(transform, angle, info.SpreadOutDuration));
  engine::RectTransform& rect = *coin.Rect();
  coin.CurrentTweeners.push_back(
      engine::TweenAnchoredPosition(rect, rect.AnchoredPosition() + direction * distance, info.SpreadOutDuration)
          .SetEase(info.SpreadOutCurve));
}

// Without a target icon the coin shrinks where it is, and its landing is still reported.
void CurrencyAnimationController::Push(CurrencyUiObject& coin, std::shared_ptr<const CurrencyAnimationSettings> info) {
  coin.StopTweener();
  engine::RectTransform& rect = *coin.Rect();
  glm::vec2 target = rect.AnchoredPosition();
  if (const engine::RectTransform* icon = targetCurrencyPoint.Get()) {
    target = WindowToAnchored(icon->WindowCenter(), rect);
  }
  engine::RectTransform* moved = &rect;
  // Each axis has its own tween, so different X and Y curves bend the path. Each setter keeps the
  // other axis's current value, or the two would overwrite each other.
  engine::TweenTo([moved] { return moved->AnchoredPosition().x; },
                  [moved](float x) { moved->SetAnchoredPosition({x, moved->AnchoredPosition().y}); }, target.x,
                  info->PushDuration)
      .SetTarget(rect)
      .SetEase(info->XTransformCurve);
  engine::TweenTo([moved] { return moved->AnchoredPosition().y; },
                  [moved](float y) { moved->SetAnchoredPosition({moved->AnchoredPosition().x, y}); }, target.y,
                  info->PushDuration)
      .SetTarget(rect)
      .SetEase(info->YTransformCurve);
  engine::Transform& transform = coin.GetSceneObject().GetTransform();
  coin.CurrentTweeners.push_back(engine::TweenLocalRotationZ(
      transform, transform.LocalEulerAngles().z + info->PushObjectRotation, info->SpreadOutDuration));
  engine::Ref<CurrencyUiObject> landing(&coin);
  engine::Ref<CurrencyAnimationController> self(this);
  // Shrinking takes PushDuration like the movement, so its completion serves as the landing. The
  // lambda's copy of info keeps the settings alive until then, even if the routine has ended.
  coin.CurrentTweeners.push_back(engine::TweenScale(transform, 0.0f, info->PushDuration)
                                     .SetEase(info->ScaleCurve)
                                     .OnComplete([self, landing, info] {
                                       CurrencyAnimationController* controller = self.Get();
                                       CurrencyUiObject* arrived = landing.Get();
                                       if (controller && arrived) controller->Collide(*arrived, *info);
                                     }));
}

void CurrencyAnimationController::Collide(CurrencyUiObject& coin, const CurrencyAnimationSettings& info) {
  BounceTargetPoint(info);
  coin.DestroyObject();
  // Only sound and haptics depend on TryPlay; the pop and the coin's removal happen at every
  // landing.
  MulticallLockerUtils::TryPlay(collideIteractionMulticallInfo, [this] { PlayCollideFeedback(); });
}

void CurrencyAnimationController::PlayCollideFeedback() {
  if (!_collideSound.empty()) SoundManager::Instance().PlaySxf(_collideSound);
  if (auto* haptics = engine::Engine::Current().GetService<engine::Haptics>()) haptics->Impact(_collideHaptic);
}

void CurrencyAnimationController::BounceTargetPoint(const CurrencyAnimationSettings& info) {
  // A pop started midway would take the enlarged scale as its start: begun at 1.2, the default
  // curve would return the icon to 1.2 instead of its resting size.
  if (scaleTargetTween.IsRunning()) return;
  engine::RectTransform* icon = targetCurrencyPoint.Get();
  if (icon == nullptr) return;
  scaleTargetTween = engine::TweenScale(icon->GetTransform(), glm::vec3(info.TargetInteractScale),
                                        info.TargetInteractDuration)
                         .SetEase(info.TargetInteractCurve);
}

int CurrencyAnimationController::FlyingCount() const {
  const engine::RectTransform* root = spawnCurrencyRoot.Get();
  if (root == nullptr) return 0;
  int flying = 0;
  for (const engine::Transform* child : root->GetTransform().Children()) {
    const engine::SceneObject& object = child->GetSceneObject();
    // Inactive children are left out, while coins still spreading or waiting for their push count
    // as flying.
    if (object.ActiveSelf() && object.GetComponent<CurrencyUiObject>()) ++flying;
  }
  return flying;
}

glm::vec2 CurrencyAnimationController::WorldToWindow(glm::vec3 world) const {
  const engine::RectTransform* root = spawnCurrencyRoot.Get();
  const engine::Canvas* canvas = root ? root->GetSceneObject().GetComponentInParent<engine::Canvas>() : nullptr;
  // With no canvas, or when the surface point has no window position, the world x and y are used
  // unchanged.
  if (canvas == nullptr) return glm::vec2(world);
  return canvas->SurfaceToWindow(canvas->WorldToSurface(world)).value_or(glm::vec2(world));
}

glm::vec2 CurrencyAnimationController::WindowToAnchored(glm::vec2 windowPoint, const engine::RectTransform& child) const {
  const engine::RectTransform& root = *spawnCurrencyRoot.Get();
  const engine::UiRect& rect = root.Rect();
  // Anchored positions count from the child's anchor, not the root's origin. With rect.min (-540,
  // -960), size (1080, 1920) and AnchorMin (0, 0), the anchor is (-540, -960), so local (0, 0)
  // becomes (540, 960). Only AnchorMin is read, so this fits children whose two anchors coincide.
  const glm::vec2 anchor = rect.min + rect.Size() * child.AnchorMin();
  return root.WindowToLocal(windowPoint) - anchor;
}
