#pragma once
// The throwing stage on the level's side: the player stands still and throws
// blades at enemies walking at it. Won when every enemy of the stage is dead,
// lost when one reaches the thrower.
//  - The thrower is made at Initialize, switched off, and lives with the level.
//  - Taps throw only once the camera has turned to the thrower: the input
//    reader goes on when that switch has finished.
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/template.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"
#include "levels/stages/mini_game_level_controller.h"

class VantrelPlayer;

class VantrelLevelController : public MiniGameLevelController {
  ENGINE_TYPE(VantrelLevelController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;
  void Prepare(const std::vector<CharacterBase*>& targets) override;
  void CompleteMinigame() override;
  void InputReaderOnOnPointerUpEvent() override;

  ::VantrelPlayer* VantrelPlayer() const;
  // Where a tap at this window point throws: the first hit within reach, else the far end of the ray.
  glm::vec3 ShotPoint(glm::vec2 windowPoint) const;

 private:
  void OnThrowerKilled() { LoseMinigame(); }
  void OnCameraSwitched();

  std::shared_ptr<const engine::Template> _vantrelPlayerTemplate;
  float _raycastDistance = 100.0f;  // metres
  engine::LayerMask _raycastMask = ~engine::LayerMask{0};
  engine::Ref<::VantrelPlayer> _vantrelPlayer;
};
