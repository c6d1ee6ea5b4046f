#pragma once
// The throwing stage on the level's side: the player stands still and throws
// blades at enemies walking at it. Won when every enemy of the stage is dead,
// lost when one reaches the thrower.
#include <memory>

#include "engine/assets/template.h"
#include "engine/scene/layers.h"
#include "levels/stages/mini_game_level_controller.h"

class VantrelLevelController : public MiniGameLevelController {
  ENGINE_TYPE(VantrelLevelController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

 private:
  std::shared_ptr<const engine::Template> _vantrelPlayerTemplate;
  float _raycastDistance = 100.0f;  // metres
  engine::LayerMask _raycastMask = ~engine::LayerMask{0};
};
