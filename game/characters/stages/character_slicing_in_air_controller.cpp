/*
 * Plays the air slice as a sequence led by animation keys. StartSlicing blocks both characters,
 * switches off the listed player objects, starts the air push and subscribes to two keys. The
 * first key changes camera and time scale and moves both bodies; the second puts camera, time,
 * objects and availability back. The struck enemy is remembered between these steps by a reference
 * that may become empty, so each later step checks it.
 */
#include "characters/stages/character_slicing_in_air_controller.h"

#include "characters/animation/character_animation_controller.h"
#include "characters/player_character.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "core/seams/camera_service.h"
#include "core/seams/seam.h"
#include "core/time_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

ENGINE_DEFINE_TYPE(CharacterSlicingInAirController, engine::Component)

namespace {
// Everything but attacking: the strike belongs to the air attack animation.
constexpr auto kAllButAttack = static_cast<CharacterActivityType>(
    static_cast<int32_t>(CharacterActivityType::All) & ~static_cast<int32_t>(CharacterActivityType::Attack));
constexpr std::string_view kAirSlicingCamera = "AirSlicingCamera";
constexpr std::string_view kThirdPersonCamera = "ThirdPersonCamera";
}  // namespace

void CharacterSlicingInAirController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_character", _character);
  v.Field("_jumpHeight", _jumpHeight);
  v.Field("_sliceCharacterDistance", _sliceCharacterDistance);
  v.Field("_rootMoveDuration", _rootMoveDuration);
  v.Field("_rootMoveCurve", _rootMoveCurve);
  v.Field("_sliceCharacterMoveDuration", _sliceCharacterMoveDuration);
  v.Field("_sliceCharacterMoveCurve", _sliceCharacterMoveCurve);
  v.Field("_slicingTimeScale", _slicingTimeScale);
  v.Field("_slicingSwitchInfos", _slicingSwitchInfos);
}

PlayerCharacter* CharacterSlicingInAirController::Player() const {
  if (auto* authored = _character.Get()) return authored;
  return GetSceneObject().GetComponentInParent<PlayerCharacter>();
}

CharacterBase* CharacterSlicingInAirController::SlicingCharacter() const { return _slicingCharacter.Get(); }

void CharacterSlicingInAirController::Dispose() { Unsubscribe(); }

void CharacterSlicingInAirController::OnDestroy() { Unsubscribe(); }

void CharacterSlicingInAirController::Unsubscribe() {
  // Lets StartSlicing, Dispose and OnDestroy all call this without knowing whether a slice is
  // running.
  if (!_isSubscribed) return;
  _isSubscribed = false;
  EventsManager& bus = EventsManager::Instance();
  bus.Unsubscribe(AnimationEventKeys::PlayerAirPushStarted, this);
  bus.Unsubscribe(AnimationEventKeys::PlayerAirAttackEnded, this);
}

void CharacterSlicingInAirController::StartSlicing(CharacterBase& slicingCharacter) {
  PlayerCharacter* player = Player();
  if (player == nullptr) return;
  // Kept for the two key handlers, which get no enemy passed to them.
  _slicingCharacter = slicingCharacter;
  player->SwitchCharacterAvailability(false, kAllButAttack);
  slicingCharacter.SwitchCharacterAvailability(false, CharacterActivityType::All);
  player->SwitchPlayerObjectActivity(_slicingSwitchInfos, false);
  if (auto* animation = player->CharacterAnimationController()) animation->PlayAirPush();
  // A strike during a running slice drops the old subscriptions first, so this handler is not
  // registered twice for a key.
  Unsubscribe();
  EventsManager::Instance().Subscribe(AnimationEventKeys::PlayerAirPushStarted, this, true);
  EventsManager::Instance().Subscribe(AnimationEventKeys::PlayerAirAttackEnded, this, true);
  _isSubscribed = true;
}

void CharacterSlicingInAirController::OnEvent(const std::string& eventKey, const std::vector<std::any>& /*pars*/) {
  if (eventKey == AnimationEventKeys::PlayerAirPushStarted) {
    OnAirPushStarted();
  } else if (eventKey == AnimationEventKeys::PlayerAirAttackEnded) {
    // IsSlicing already answers false while the player and the enemy are being released.
    _isSubscribed = false;
    OnAirAttackEnded();
  }
}

void CharacterSlicingInAirController::OnAirPushStarted() {
  PlayerCharacter* player = Player();
  if (player == nullptr) return;
  engine::Transform& root = player->GetTransform();
  // Both points come from the position before the move starts. A player at (2, 0, 5) facing +Z,
  // with a height of 3 and a distance of 1.5, jumps to (2, 3, 5), and the enemy goes to (2, 3,
  // 6.5), level with it and straight ahead.
  const glm::vec3 jumpPoint = root.Position() + glm::vec3(0.0f, 1.0f, 0.0f) * _jumpHeight;
  const glm::vec3 slicePoint = jumpPoint + root.Forward() * _sliceCharacterDistance;
  if (auto* camera = Seam<ICameraService>()) camera->SetNewCameraInfo(kAirSlicingCamera);
  TimeManager::Instance().SetTimeScale(_slicingTimeScale);
  engine::TweenMove(root, jumpPoint, _rootMoveDuration).SetEase(_rootMoveCurve);
  // With the enemy gone, the player still jumps and the sequence goes on to its end.
  if (CharacterBase* enemy = _slicingCharacter.Get()) {
    engine::TweenMove(enemy->GetTransform(), slicePoint, _sliceCharacterMoveDuration).SetEase(_sliceCharacterMoveCurve);
  }
}

void CharacterSlicingInAirController::OnAirAttackEnded() {
  // Camera and time come back first and without any condition, so they do not stay in the slicing
  // state when the player or the enemy no longer exists.
  if (auto* camera = Seam<ICameraService>()) camera->SetNewCameraInfo(kThirdPersonCamera);
  TimeManager::Instance().SetDefaultImmediate();
  if (PlayerCharacter* player = Player()) {
    player->SwitchPlayerObjectActivity(_slicingSwitchInfos, true);
    // The same mask as in StartSlicing, so exactly what was blocked there is given back; attacking
    // was left out both times.
    player->SwitchCharacterAvailability(true, kAllButAttack);
  }
  if (CharacterBase* enemy = _slicingCharacter.Get()) enemy->SwitchCharacterAvailability(true, CharacterActivityType::All);
}
