#pragma once
// An authored path in the level that the jump and slip triggers carry the
// player along: a quadratic curve through three point objects, sampled
// BezierData().Amount times, walked at MoveSpeed.
#include "characters/movement/move_type.h"
#include "core/utils/bezier_data.h"
#include "engine/scene/component.h"

class Spline : public engine::Component {
  ENGINE_TYPE(Spline)

 public:
  static constexpr float kDefaultMoveSpeed = 0.13f;

  void Reflect(engine::FieldVisitor& v) override;

  // The carrying trigger's pace along the curve; a negative authored value reads as 0.
  float MoveSpeed() const { return _moveSpeed; }
  const ::BezierData& BezierData() const { return _bezierData; }
  ::MoveType MoveType() const { return _moveType; }
  void Refresh() {}

 protected:
  void Awake() override;

 private:
  float _moveSpeed = kDefaultMoveSpeed;
  ::BezierData _bezierData;
  ::MoveType _moveType = ::MoveType::Default;
  float _prevCameraSize = -1.0f;
};
