#pragma once
// A ball joint with a cone of swing and a limited twist, for ragdoll limbs.
#include "engine/physics/joint.h"

namespace engine {

class CharacterJoint final : public Joint {
  ENGINE_TYPE(CharacterJoint)
 public:
  // Degrees. The two swing limits bound the cone on the two directions across
  // the axis; twist turns about the axis, within ±twistLimit.
  float Swing1Limit() const { return swing1Limit_; }
  float Swing2Limit() const { return swing2Limit_; }
  float TwistLimit() const { return twistLimit_; }
  void SetLimits(float swing1, float swing2, float twist);

  void Reflect(FieldVisitor& v) override;

 private:
  float swing1Limit_ = 40.0f;
  float swing2Limit_ = 40.0f;
  float twistLimit_ = 20.0f;
};

}  // namespace engine
