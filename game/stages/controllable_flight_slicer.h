#pragma once
// The flying blade the player steers: it always flies forward at its speed,
// drifts towards the finger's side and height, turns while the finger is held
// sideways and banks its visual to show it; with the finger lifted it levels
// out gradually.
//  - A blade steered where nothing stops it (up into the sky, out over a
//    gap) would fly for ever and the stage never end: after _maxFlightTime
//    seconds of flight (scaled time; 0 for no limit) it is destroyed as if it
//    had hit something.
#include "engine/scene/ref.h"
#include "stages/flight_slicer_base.h"
#include "stages/flight_slicer_input_controller.h"

class ControllableFlightSlicer : public FlightSlicerBase {
  ENGINE_TYPE(ControllableFlightSlicer)

 public:
  enum class ControlStates { None = 0, Control = 1, ReturnToDefault = 2 };

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;
  void SwitchControlActivity(bool isActive) override;

  ControlStates ControlState() const { return _controlState; }
  float FlightTime() const { return _flightTime; }
  float MaxFlightTime() const { return _maxFlightTime; }
  float ZRotBody() const { return _zRotBody; }
  float XRotBody() const { return _xRotBody; }
  float ZRotBodyTarget() const { return _zRotBodyTarget; }
  float XRotBodyTarget() const { return _xRotBodyTarget; }
  FlightSlicerInputController* InputController() const { return _inputController.Get(); }

  // One steering step for the input direction (x sideways, y up).
  void Steer(glm::vec3 direction, float deltaTime);

 protected:
  void Update() override;

 private:
  float _rotationSpeed = 0.0f;     // degrees per frame at full steer
  float _modelRotateSpeed = 0.0f;  // degrees per second
  engine::Ref<engine::SceneObject> _model;
  engine::Ref<engine::SceneObject> _modelRoot;
  engine::Ref<FlightSlicerInputController> _inputController;
  float _maxFlightTime = 0.0f;  // seconds, scaled time

  float _xRotBody = 0.0f;  // degrees
  float _zRotBody = 0.0f;
  float _xRotBodyTarget = 0.0f;
  float _zRotBodyTarget = 0.0f;
  float _zRotSpeed = 0.0f;
  ControlStates _controlState = ControlStates::None;
  float _flightTime = 0.0f;  // seconds since the blade started flying, scaled time
};
