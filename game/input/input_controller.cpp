/*
 * Passes the two stored positions to a field visitor, after the base component's own fields.
 */
#include "input/input_controller.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(InputController, engine::Component)

void InputController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_currentPosition", _currentPosition);
  v.Field("_oldPosition", _oldPosition);
}
