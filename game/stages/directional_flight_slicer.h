#pragma once
// A flying blade that goes straight along its own forward direction: the
// throwing stage's blade.
#include "stages/flight_slicer_base.h"

class DirectionalFlightSlicer : public FlightSlicerBase {
  ENGINE_TYPE(DirectionalFlightSlicer)

 protected:
  void Update() override;
};
