#pragma once
// The game's entry point: its Start brings the managers up in a fixed order and
// moves the state from None to Menu, which builds the first level.
#include <memory>

#include "core/game_settings.h"
#include "core/physics_settings.h"
#include "core/scene_singleton.h"

class GameManager : public SceneSingleton<GameManager> {
  ENGINE_TYPE(GameManager)

 public:
  void Reflect(engine::FieldVisitor& v) override;
  const std::shared_ptr<GameSettings>& GetGameSettings() const { return _gameSettings; }
  // The scene's settings, or the defaults where the scene has no GameManager:
  // never one made for the asking, which would start the game over.
  static std::shared_ptr<const GameSettings> SceneSettings();

 protected:
  void Start() override;

 private:
  std::shared_ptr<GameSettings> _gameSettings;
  std::shared_ptr<PhysicsSettings> _physicsSettings;
};
