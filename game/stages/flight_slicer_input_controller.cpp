/*
 * Turns pointer drags into a steering direction for the blade. StartReadDefaultInput subscribes to
 * the reader and creates the joystick; from then on OnDrag writes the direction and OnPointerUp
 * zeroes it. Update publishes the current input each frame, and StopReadDefaultInput undoes the
 * subscription.
 */
#include "stages/flight_slicer_input_controller.h"

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "input/input_reader_base.h"

ENGINE_DEFINE_TYPE(FlightSlicerInputController, Olvaren::Input::InputController)

void FlightSlicerInputController::Reflect(engine::FieldVisitor& v) {
  Olvaren::Input::InputController::Reflect(v);
  v.Field("_inputReader", _inputReader);
  v.Field("_xDirectionMultiplier", _xDirectionMultiplier);
  v.Field("_yDirectionMultiplier", _yDirectionMultiplier);
}

void FlightSlicerInputController::Update() {
  OnInput.Invoke(GetInput());
  // Reset only after the listeners have run, or they would miss this frame's triggers.
  GetInput().ResetTriggers();
}

void FlightSlicerInputController::StartReadDefaultInput() {
  // A repeated start must not subscribe the handlers twice.
  if (isReadDefaultInput) return;
  InputReaderBase* reader = _inputReader.Get();
  if (!reader) {
    engine::LogWarning(GetSceneObject().Name() + ": the blade's input has no reader; it flies straight");
    return;
  }
  reader->Initialize();
  isReadDefaultInput = true;
  reader->OnDrag.Add(this, &FlightSlicerInputController::OnDrag);
  reader->OnPointerUpEvent.Add(this, &FlightSlicerInputController::OnPointerUp);
  SetDirection(glm::vec3(0.0f));
  GetInput().speed = kDefaultSpeed;
  // Each start gets a fresh joystick at zero, so no drag carries over from an earlier session.
  _eightInput.emplace(glm::vec2(0.0f));
}

void FlightSlicerInputController::StopReadDefaultInput() {
  if (!isReadDefaultInput) return;
  isReadDefaultInput = false;
  // The reader may be gone by now; the flag is already cleared, so a later start still works.
  if (InputReaderBase* reader = _inputReader.Get()) {
    reader->Dispose();
    reader->OnDrag.Remove(this, &FlightSlicerInputController::OnDrag);
    reader->OnPointerUpEvent.Remove(this, &FlightSlicerInputController::OnPointerUp);
  }
}

void FlightSlicerInputController::OnDrag(glm::vec2 delta) {
  if (!_eightInput) return;
  const glm::vec2 joystick = _eightInput->GetDirection(delta);
  // The multipliers scale each axis, and a negative one flips it: joystick (0.5, -0.2) with
  // multipliers 2 and -1 gives (1, 0.2, 0).
  SetDirection({joystick.x * _xDirectionMultiplier, joystick.y * _yDirectionMultiplier, 0.0f});
}

void FlightSlicerInputController::OnPointerUp() {
  SetDirection(glm::vec3(0.0f));
  // Puts the joystick back to its starting value along with the direction; otherwise the next drag
  // would build on the old one.
  if (_eightInput) _eightInput->SetVector(glm::vec2(0.0f));
}
