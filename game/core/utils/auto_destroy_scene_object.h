#pragma once
#include "engine/scene/scene.h"

// Destroys its object a while after the object starts.
class AutoDestroySceneObject : public engine::Component {
  ENGINE_TYPE(AutoDestroySceneObject)

 public:
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  float _destroyTime = 0.0f;  // seconds, scaled time, counted from Start
};
