#pragma once
// The flying blade's input: drags of its reader, smoothed into a joystick
// vector, become the steering direction (x sideways, y up); lifting the finger
// levels the blade out again.
#include <optional>

#include "engine/scene/ref.h"
#include "input/eight_input.h"
#include "input/olvaren/input_controller.h"

class InputReaderBase;

class FlightSlicerInputController : public Olvaren::Input::InputController {
  ENGINE_TYPE(FlightSlicerInputController)

 public:
  static constexpr float kDefaultSpeed = 2.0f;

  engine::Event<Olvaren::Input::InputDataStruct> OnInput;

  void Reflect(engine::FieldVisitor& v) override;

  engine::Event<Olvaren::Input::InputDataStruct>& InputEvent() override { return OnInput; }
  void StartReadDefaultInput() override;
  void StopReadDefaultInput() override;
  bool IsReadingDefaultInput() const { return isReadDefaultInput; }

 protected:
  void Update() override;
  void OnDestroy() override { StopReadDefaultInput(); }

 private:
  void OnDrag(glm::vec2 delta);
  void OnPointerUp();

  engine::Ref<InputReaderBase> _inputReader;
  float _xDirectionMultiplier = 1.0f;
  float _yDirectionMultiplier = 1.0f;
  // Made fresh each time reading starts: a filter loads its settings, which a
  // template copied outside a running game has none of.
  std::optional<EightInput> _eightInput;
};
