/*
 * Forwards the shop's pose requests to the player of the level that is current at the time of the
 * call. Awake offers this component as the IPlayerService and OnDestroy withdraws it. Without a
 * level, a player or an animation controller, the setters and animation calls do nothing.
 */
#include "meta/shop/shop_player_pose.h"

#include "characters/animation/player_animation_controller.h"
#include "characters/player_character.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"

ENGINE_DEFINE_TYPE(ShopPlayerPose, engine::Component)

// A player service already in place (a stand-in of a test) is left in place.
void ShopPlayerPose::Awake() {
  engine::Engine& running = engine::Engine::Current();
  if (running.GetService<IPlayerService>() == nullptr) running.SetService<IPlayerService>(this);
}

void ShopPlayerPose::OnDestroy() {
  // TryCurrent allows for there being no engine at teardown. The comparison withdraws just this
  // component's own registration, so a service that Awake found in place stays registered.
  engine::Engine* running = engine::Engine::TryCurrent();
  if (running && running->GetService<IPlayerService>() == this) running->SetService<IPlayerService>(nullptr);
}

// The player is looked up anew and not cached, so after a level change the next call reaches the
// new level's player.
PlayerCharacter* ShopPlayerPose::CurrentPlayer() {
  LevelBase* level = LevelsManager::Instance().CurrentLevel();
  return level ? level->Player() : nullptr;
}

// Without a player this gives the origin, which a caller cannot tell from a player standing at (0,
// 0, 0).
glm::vec3 ShopPlayerPose::Position() {
  PlayerCharacter* player = CurrentPlayer();
  return player ? player->GetSceneObject().GetTransform().Position() : glm::vec3(0.0f);
}

void ShopPlayerPose::SetPosition(glm::vec3 position) {
  if (PlayerCharacter* player = CurrentPlayer()) player->GetSceneObject().GetTransform().SetPosition(position);
}

void ShopPlayerPose::SetRotation(glm::quat rotation) {
  if (PlayerCharacter* player = CurrentPlayer()) player->GetSceneObject().GetTransform().SetRotation(rotation);
}

void ShopPlayerPose::PlayShopIdle() {
  PlayerCharacter* player = CurrentPlayer();
  // A null player yields a null controller, so one test covers both.
  if (::PlayerAnimationController* animation = player ? player->PlayerAnimationController() : nullptr) {
    animation->PlayShopIdle();
  }
}

void ShopPlayerPose::PlayIdle() {
  PlayerCharacter* player = CurrentPlayer();
  if (::PlayerAnimationController* animation = player ? player->PlayerAnimationController() : nullptr) {
    animation->PlayIdle();
  }
}

void ShopPlayerPose::SwitchKatanaVisualActivity(bool isActive) {
  if (PlayerCharacter* player = CurrentPlayer()) player->SwitchKatanaVisualActivity(isActive);
}
