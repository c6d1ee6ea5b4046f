#pragma once
#include <glm/vec3.hpp>

namespace Olvaren::Input {

// What an input source reports each frame.
struct InputDataStruct {
  float speed = 0.0f;
  glm::vec3 direction{0.0f};

  // Nothing in this game is a one-frame trigger.
  void ResetTriggers() {}
};

}  // namespace Olvaren::Input
