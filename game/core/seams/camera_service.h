#pragma once
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

// The current level's camera controller.
class ICameraService {
 public:
  virtual ~ICameraService() = default;
  virtual engine::SceneObject* MainCamera() = 0;
  // The camera key of the current camera info.
  virtual std::string CurrentCameraType() = 0;
  // Blends to the named camera, without callbacks and without forcing.
  virtual void SetNewCameraInfo(std::string_view cameraType) = 0;
  virtual engine::SceneObject* Target() = 0;
  virtual void SetTarget(engine::SceneObject* target) = 0;
};
