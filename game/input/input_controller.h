#pragma once
// An authored component kept so scenes that carry it load; nothing reads it.
#include <glm/vec2.hpp>

#include "engine/scene/scene.h"

class InputController : public engine::Component {
  ENGINE_TYPE(InputController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

 private:
  glm::vec2 _currentPosition{0.0f};
  glm::vec2 _oldPosition{0.0f};
};
