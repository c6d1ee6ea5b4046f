/*
 * Loads the authored path settings and corrects the pace: Awake replaces a negative _moveSpeed
 * with 0 and logs it, so -0.5 becomes 0 while 0 and 0.13 stay as they are.
 */
#include "characters/movement/spline.h"

#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

ENGINE_DEFINE_TYPE(Spline, engine::Component)

void Spline::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_moveSpeed", _moveSpeed);
  v.Field("_bezierData", _bezierData);
  v.Field("_moveType", _moveType);
  v.Field("_prevCameraSize", _prevCameraSize);
}

void Spline::Awake() {
  if (_moveSpeed >= 0.0f) return;
  engine::LogWarning(GetSceneObject().Name() + ": spline _moveSpeed " + std::to_string(_moveSpeed) + " is negative; using 0");
  _moveSpeed = 0.0f;
}
