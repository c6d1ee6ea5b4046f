#pragma once
// One place to reach the main camera, the camera controller, the root for objects
// spawned in play, the centre of the playable area and the interface texts. The
// base answers from its authored fields; LocalGameContainer from the current level.
#include <memory>

#include "core/scene_singleton.h"
#include "core/seams/camera_service.h"
#include "core/utils/texts_settings_base.h"
#include "engine/scene/ref.h"

class GameContainer : public SceneSingleton<GameContainer> {
  ENGINE_TYPE(GameContainer)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  // The camera controller's current camera; null without one.
  virtual engine::SceneObject* MainCamera();
  virtual engine::Transform* DefaultSpawnObjectsRoot();
  virtual engine::Transform* PlayableGameCenterPoint();
  // Null while no camera controller is there.
  virtual ICameraService* GetCameraController();
  const std::shared_ptr<TextsSettingsBase>& GetTextsSettingsBase() const { return _textsSettingsBase; }

 protected:
  std::shared_ptr<TextsSettingsBase> _textsSettingsBase;

 private:
  engine::Ref<engine::SceneObject> _defaultSpawnObjectsRoot;
  engine::Ref<engine::SceneObject> _playableGameCenterPoint;
};
