#pragma once
// Stands for the shop: the player's character is posed at `_playerPoint` with its
// sword hidden and the camera looks at `_cameraPoint`; leaving puts the character
// back where it stood (its rotation stays as the shop set it) and restores the
// camera target.
#include <glm/glm.hpp>

#include "core/game_state_entity.h"

class ShopStateEntity : public GameStateEntity<ShopStateEntity> {
  ENGINE_TYPE(ShopStateEntity)

 public:
  static constexpr const char* ShopScreen = "ShopScreen";

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Show() override;
  void Hide() override;
  void SwitchActivity(bool isActive, bool isInitialize) override;

 private:
  engine::Ref<engine::SceneObject> _playerPoint;
  engine::Ref<engine::SceneObject> _cameraPoint;
  glm::vec3 _prevPlayerPosition{0.0f};
  engine::Ref<engine::SceneObject> _prevCameraPoint;
};
