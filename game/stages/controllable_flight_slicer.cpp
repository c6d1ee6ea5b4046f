/*
 * Steers the blade from the drag direction, once per Update while control is on. Update reads the
 * direction from the input controller and passes it to Steer, which turns the blade, tilts
 * _modelRoot, moves the blade and spins _model. It then adds to the flight time and kills the
 * blade at the limit. Initialize starts the input reading and leaves the blade held, and Dispose
 * stops the reading.
 */
#include "stages/controllable_flight_slicer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "stages/flight_slicer_input_controller.h"

ENGINE_DEFINE_TYPE(ControllableFlightSlicer, FlightSlicerBase)

namespace {

// The four fractions below apply once per Steer call and are not scaled by deltaTime. From 0
// towards a 90 degree tilt, 0.1 gives 9, then 17.1, then 24.39.
constexpr float kControlFollow = 0.1f;       // of the way to the target tilt per frame
constexpr float kReturnFollow = 0.05f;       // the same with the finger lifted
constexpr float kReturnTurn = 0.1f;          // of the way to the wanted rotation per frame, finger lifted
constexpr float kTurnSpeedDecay = 0.1f;      // of the way to no turn per frame, finger lifted
constexpr float kMaxTilt = 90.0f;            // degrees at full steer
constexpr float kNoInput = 1e-5f;

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

void ControllableFlightSlicer::Reflect(engine::FieldVisitor& v) {
  FlightSlicerBase::Reflect(v);
  v.Field("_rotationSpeed", _rotationSpeed);
  v.Field("_modelRotateSpeed", _modelRotateSpeed);
  v.Field("_model", _model);
  v.Field("_modelRoot", _modelRoot);
  v.Field("_inputController", _inputController);
  v.Field("_maxFlightTime", _maxFlightTime);
}

void ControllableFlightSlicer::Initialize() {
  FlightSlicerBase::Initialize();
  if (FlightSlicerInputController* input = _inputController.Get()) input->StartReadDefaultInput();
  // The blade starts held, with flight and cutting both off, until they are switched on.
  SwitchControlActivity(false);
  SwitchSliceActivity(false);
}

void ControllableFlightSlicer::Dispose() {
  FlightSlicerBase::Dispose();
  if (FlightSlicerInputController* input = _inputController.Get()) input->StopReadDefaultInput();
}

// Switching either way restarts the flight clock and levels pitch and roll, keeping only the
// heading.
void ControllableFlightSlicer::SwitchControlActivity(bool isActive) {
  FlightSlicerBase::SwitchControlActivity(isActive);
  _flightTime = 0.0f;
  engine::Transform& transform = GetTransform();
  const glm::vec3 euler = transform.LocalEulerAngles();
  transform.SetLocalEulerAngles({0.0f, euler.y, 0.0f});
}

void ControllableFlightSlicer::Update() {
  if (!_isActive) return;
  const FlightSlicerInputController* input = _inputController.Get();
  // Without a controller the blade still flies, straight ahead.
  const glm::vec3 direction = input ? input->GetInput().direction : glm::vec3(0.0f);
  const float deltaTime = engine::Engine::Current().GetTime().DeltaTime();
  Steer(direction, deltaTime);
  _flightTime += deltaTime;
  if (_maxFlightTime > 0.0f && _flightTime >= _maxFlightTime) KillSlicer();
}

void ControllableFlightSlicer::Steer(glm::vec3 direction, float deltaTime) {
  if (glm::length(direction) < kNoInput) {
    _controlState = ControlStates::ReturnToDefault;
    // The turn fades out instead of stopping dead; under control it follows the finger at once.
    _zRotSpeed = Lerp(_zRotSpeed, 0.0f, kTurnSpeedDecay);
  } else {
    _controlState = ControlStates::Control;
    _zRotSpeed = direction.x;
  }
  // Lerp clamps, so input beyond 1 still tilts 90 degrees at most. Steering x = 0.5 gives a bank
  // target of -45, and y = 0.5 a pitch target of 45.
  _zRotBodyTarget = -Lerp(0.0f, kMaxTilt, std::abs(direction.x)) * Sign(direction.x);
  _xRotBodyTarget = Lerp(0.0f, kMaxTilt, std::abs(direction.y)) * Sign(direction.y);
  // The fixed z of 1 keeps the vector from being zero, and normalizing keeps the speed the same
  // however hard the blade is steered: x = 1 gives about (0.71, 0, 0.71).
  const glm::vec3 move = glm::normalize(glm::vec3(direction.x, direction.y, 1.0f));

  engine::Transform& transform = GetTransform();
  const glm::quat turn = glm::angleAxis(glm::radians(_zRotSpeed * _rotationSpeed), glm::vec3(0, 1, 0));
  const glm::quat wanted = transform.Rotation() * turn;
  if (_controlState == ControlStates::Control) {
    _zRotBody = Lerp(_zRotBody, _zRotBodyTarget, kControlFollow);
    _xRotBody = Lerp(_xRotBody, _xRotBodyTarget, kControlFollow);
    transform.SetRotation(wanted);
  } else {
    _zRotBody = Lerp(_zRotBody, _zRotBodyTarget, kReturnFollow);
    _xRotBody = Lerp(_xRotBody, _xRotBodyTarget, kReturnFollow);
    // Only a tenth of the remaining turn is applied. With _rotationSpeed 2 and a full steer just
    // released, the turn speed falls to 0.9, the wanted turn is 1.8 degrees and the blade turns
    // 0.18.
    transform.SetRotation(glm::slerp(transform.Rotation(), wanted, kReturnTurn));
  }
  if (engine::SceneObject* root = _modelRoot.Get()) {
    root->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(_zRotBody), glm::vec3(0, 0, 1)) *
                                          glm::angleAxis(glm::radians(-_xRotBody), glm::vec3(1, 0, 0)));
  }
  // Uses the rotation set just above, so the step already follows this frame's turn.
  transform.SetPosition(transform.Position() + transform.TransformDirection(move) * _slicerSpeed * deltaTime);
  if (engine::SceneObject* model = _model.Get()) {
    engine::Transform& spin = model->GetTransform();
    spin.SetLocalRotation(spin.LocalRotation() *
                          glm::angleAxis(glm::radians(_modelRotateSpeed * deltaTime), glm::vec3(0, 1, 0)));
  }
}
