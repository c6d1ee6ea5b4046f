/*
 * Runs the player's entry as a chain in which each stage starts the next. PrepareStart samples the
 * curve and tweens the player along it, the end of the tween plays a landing sound and subscribes
 * to the two landing events, and the landing-end event runs the stored callback. Cancel can cut
 * the chain at any stage. PrepareStart and OnDestroy both go through it, so at most one entry is
 * pending.
 */
#include "levels/level_start_controller.h"

#include <string>

#include "characters/animation/character_animation_controller.h"
#include "characters/movement/movement_controller_base.h"
#include "characters/player_character.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "core/utils/bezier_utils.h"
#include "core/utils/list_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/transform_tweens.h"
#include "levels/level_base.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(LevelStartController, engine::Component)

void LevelStartController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_level", _level);
  v.Field("_startBezierSettings", _startBezierSettings);
  v.Field("_jumpTime", _jumpTime);
  v.Field("_landingSounds", _landingSounds);
}

void LevelStartController::Start() {
  engine::SceneObject* landing = _startBezierSettings.Point3.Get();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  if (!landing || !physics) return;
  engine::RaycastHit hit;
  engine::Transform& point = landing->GetTransform();
  // The ray goes straight down from the point, so only its height changes and the horizontal
  // facing set by SetupOnStartPoint stays valid. A miss within the ray's length leaves the point
  // where it was placed.
  if (physics->RayCast(point.Position(), glm::vec3(0.0f, -1.0f, 0.0f), &hit, kGroundRayLength)) {
    point.SetPosition(hit.point);
  }
}

void LevelStartController::OnDestroy() {
  Cancel();
  engine::Component::OnDestroy();
}

engine::Transform* LevelStartController::FinishPoint() const {
  engine::SceneObject* point = _startBezierSettings.Point3.Get();
  return point ? &point->GetTransform() : nullptr;
}

void LevelStartController::SetupOnStartPoint(engine::Transform& target) const {
  if (engine::SceneObject* start = _startBezierSettings.Point1.Get()) target.SetPosition(start->GetTransform().Position());
  const engine::Transform* finish = FinishPoint();
  if (!finish) return;
  glm::vec3 direction = finish->Position() - target.Position();
  direction.y = 0.0f;
  // The limit is on the squared length, so it skips offsets shorter than about 0.0001. Normalizing
  // a zero vector would give NaN; a target directly above or below the landing point keeps its
  // current facing instead.
  if (glm::dot(direction, direction) > 1e-8f) target.SetForward(glm::normalize(direction));
}

std::vector<glm::vec3> LevelStartController::PathPoints() const {
  const int amount = _startBezierSettings.Amount;
  std::vector<glm::vec3> points;
  if (amount <= 0) return points;
  points.reserve(static_cast<size_t>(amount));
  for (int k = 0; k < amount; ++k) {
    // With Amount 4 the parameters are 0.01, 0.26, 0.51 and 0.76. The last one is 1.01 - 1 /
    // Amount, so a larger Amount ends further along the curve: 0.96 for 20 and 1.0 for 100. The
    // casts keep the division from truncating to zero.
    const float t = kFirstPathParameter + static_cast<float>(k) / static_cast<float>(amount);
    points.push_back(BezierUtils::GetPoint(_startBezierSettings, t));
  }
  return points;
}

void LevelStartController::PrepareStart(PlayerCharacter& player, Callback startCallback) {
  // Must come before the new callback is stored, because Cancel empties _startCallback along with
  // the old tween and subscriptions.
  Cancel();
  _startCallback = std::move(startCallback);
  _player = engine::Ref<PlayerCharacter>(&player);
  if (CharacterAnimationController* animation = player.CharacterAnimationController()) animation->PlayJump();
  if (MovementControllerBase* movement = player.MovementController()) movement->SetIsAutomaticForwardControl(true);

  std::vector<glm::vec3> points = PathPoints();
  // Happens when Amount is zero or negative. Going straight to the landing stage keeps the chain
  // alive, so the start callback can still run without a tween.
  if (points.empty()) {
    engine::LogError("LevelStartController on " + GetSceneObject().Name() + ": the start curve has no points (Amount " +
                     std::to_string(_startBezierSettings.Amount) + "); the player lands where it stands");
    OnJumpEnded();
    return;
  }
  _jumpTweener = engine::TweenPath(player.GetTransform(), std::move(points), _jumpTime)
                     .OnComplete([this] { OnJumpEnded(); })
                     .SetTarget(GetSceneObject());
}

void LevelStartController::OnJumpEnded() {
  _jumpTweener = {};
  if (const auto sound = ListUtills::GetRandomElement(_landingSounds)) SoundManager::Instance().PlaySxf(*sound);
  EventsManager& events = EventsManager::Instance();
  // Subscribed only once the jump is over, so landing events sent before that do not count for
  // this entry.
  events.Subscribe(EventKeys::PlayerAnimationLanding, this, true);
  events.Subscribe(EventKeys::PlayerAnimationLandingEnd, this, true);
  _isSubscribed = true;
}

void LevelStartController::OnEvent(const std::string& eventKey, const std::vector<std::any>&) {
  if (eventKey == EventKeys::PlayerAnimationLanding) {
    if (PlayerCharacter* player = _player.Get()) player->PlayLanding();
    return;
  }
  if (eventKey != EventKeys::PlayerAnimationLandingEnd) return;
  // The landing key's one-shot entry may still wait if its send never came.
  Unsubscribe();
  // The callback is moved to a local before the call, so it may start or cancel an entry without
  // destroying the function being run. The member is then cleared explicitly, since a moved-from
  // std::function has no guaranteed state.
  Callback callback = std::move(_startCallback);
  _startCallback = {};
  if (callback) callback();
}

void LevelStartController::Cancel() {
  _jumpTweener.Kill();
  _jumpTweener = {};
  _startCallback = {};
  Unsubscribe();
}

void LevelStartController::Unsubscribe() {
  // Without this return, a Cancel from OnDestroy would ask for the events manager even when
  // nothing was ever subscribed.
  if (!_isSubscribed) return;
  _isSubscribed = false;
  EventsManager& events = EventsManager::Instance();
  events.Unsubscribe(EventKeys::PlayerAnimationLanding, this);
  events.Unsubscribe(EventKeys::PlayerAnimationLandingEnd, this);
}
