/*
 * Stores the hinge's angle range and whether it applies; setting them marks the joint dirty once,
 * which also discards the frames taken earlier.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(HingeJoint, Joint)

void HingeJoint::SetLimits(bool useLimits, float minAngle, float maxAngle) {
  useLimits_ = useLimits;
  minAngle_ = minAngle;
  maxAngle_ = maxAngle;
  MarkDirty();
}

void HingeJoint::Reflect(FieldVisitor& v) {
  Joint::Reflect(v);
  v.Field("useLimits", useLimits_);
  v.Field("minAngle", minAngle_);
  v.Field("maxAngle", maxAngle_);
}

}  // namespace engine
