#include "levels/stages/flight_slicer_level_controller.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(FlightSlicerLevelController, MiniGameLevelController)

void FlightSlicerLevelController::Reflect(engine::FieldVisitor& v) {
  MiniGameLevelController::Reflect(v);
  v.Field("_killEnemyCameraOffset", _killEnemyCameraOffset);
  v.Field("_killEnemycameraOffsetTime", _killEnemycameraOffsetTime);
  v.Field("_killEnemyCameraChangeOffsetTime", _killEnemyCameraChangeOffsetTime);
}
