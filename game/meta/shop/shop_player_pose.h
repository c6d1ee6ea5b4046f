#pragma once
// The current level's player as the shop state poses it (the game core's
// IPlayerService), registered as that engine service while it lives unless one
// is registered already. It sits beside the shop state entity, which comes up
// at start, so the player can be posed from the first visit to the shop on.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/seams/player_service.h"
#include "engine/scene/component.h"

class PlayerCharacter;

class ShopPlayerPose : public engine::Component, public IPlayerService {
  ENGINE_TYPE(ShopPlayerPose)

 public:
  glm::vec3 Position() override;
  void SetPosition(glm::vec3 position) override;
  void SetRotation(glm::quat rotation) override;
  void PlayShopIdle() override;
  void PlayIdle() override;
  void SwitchKatanaVisualActivity(bool isActive) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static PlayerCharacter* CurrentPlayer();
};
