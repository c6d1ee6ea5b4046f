#include "levels/stages/vantrel_level_controller.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(VantrelLevelController, MiniGameLevelController)

void VantrelLevelController::Reflect(engine::FieldVisitor& v) {
  MiniGameLevelController::Reflect(v);
  v.Field("_vantrelPlayerTemplate", _vantrelPlayerTemplate);
  v.Field("_raycastDistance", _raycastDistance);
  v.Field("_raycastMask", _raycastMask);
}
