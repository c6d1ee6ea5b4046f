#pragma once
// An input source that reports a speed and a direction, for controls that steer
// in 3D (the flight slicer's blade). Subclasses decide where the input comes from.
#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "input/olvaren/input_data_struct.h"

namespace Olvaren::Input {

class InputController : public engine::Component {
  ENGINE_TYPE(InputController)

 public:
  virtual engine::Event<InputDataStruct>& InputEvent() = 0;
  virtual void StartReadDefaultInput() = 0;
  virtual void StopReadDefaultInput() = 0;

  void SetDirection(glm::vec3 direction) { _input.direction = direction; }
  InputDataStruct& GetInput() { return _input; }
  const InputDataStruct& GetInput() const { return _input; }

 protected:
  bool isReadDefaultInput = false;

 private:
  InputDataStruct _input;
};

}  // namespace Olvaren::Input
