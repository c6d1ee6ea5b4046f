/*
 * Answers from scene references bound in Reflect, and asks the seam for the camera controller on
 * each call. A missing object comes back as null at every step, so callers must check the result.
 */
#include "core/game_container.h"

#include "core/seams/seam.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(GameContainer, engine::Component)

void GameContainer::Reflect(engine::FieldVisitor& v) {
  SceneSingleton<GameContainer>::Reflect(v);
  v.Field("_textsSettingsBase", _textsSettingsBase);
  v.Field("_defaultSpawnObjectsRoot", _defaultSpawnObjectsRoot);
  v.Field("_playableGameCenterPoint", _playableGameCenterPoint);
}

engine::SceneObject* GameContainer::MainCamera() {
  // Goes through the virtual getter, so a subclass that supplies another controller changes the
  // main camera too.
  ICameraService* camera = GetCameraController();
  return camera ? camera->MainCamera() : nullptr;
}

engine::Transform* GameContainer::DefaultSpawnObjectsRoot() {
  engine::SceneObject* root = _defaultSpawnObjectsRoot.Get();
  return root ? &root->GetTransform() : nullptr;
}

engine::Transform* GameContainer::PlayableGameCenterPoint() {
  engine::SceneObject* center = _playableGameCenterPoint.Get();
  return center ? &center->GetTransform() : nullptr;
}

ICameraService* GameContainer::GetCameraController() { return Seam<ICameraService>(); }
