/*
 * While control is on, moves the blade along its current forward; at speed 10, a 0.02 second frame
 * covers 0.2 metres.
 */
#include "stages/directional_flight_slicer.h"

#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(DirectionalFlightSlicer, FlightSlicerBase)

void DirectionalFlightSlicer::Update() {
  if (!_isActive) return;
  engine::Transform& transform = GetTransform();
  const float delta = engine::Engine::Current().GetTime().DeltaTime();
  transform.SetPosition(transform.Position() + transform.Forward() * _slicerSpeed * delta);
}
