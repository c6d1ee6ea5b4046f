/*
 * Lets the shop state pose and restore the player's character without knowing its class.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The current level's player character.
class IPlayerService {
 public:
  virtual ~IPlayerService() = default;
  virtual glm::vec3 Position() = 0;  // world, metres
  virtual void SetPosition(glm::vec3 position) = 0;
  virtual void SetRotation(glm::quat rotation) = 0;
  virtual void PlayShopIdle() = 0;
  virtual void PlayIdle() = 0;
  // The shop passes false on entry and true on leaving.
  virtual void SwitchKatanaVisualActivity(bool isActive) = 0;
};
