#pragma once
// A hinge about the joint's axis, for knees and elbows (and doors).
#include "engine/physics/joint.h"

namespace engine {

class HingeJoint final : public Joint {
  ENGINE_TYPE(HingeJoint)
 public:
  bool UseLimits() const { return useLimits_; }
  float MinAngle() const { return minAngle_; }  // degrees from the built pose
  float MaxAngle() const { return maxAngle_; }
  void SetLimits(bool useLimits, float minAngle, float maxAngle);

  void Reflect(FieldVisitor& v) override;

 private:
  bool useLimits_ = true;
  float minAngle_ = -90.0f;
  float maxAngle_ = 0.0f;
};

}  // namespace engine
