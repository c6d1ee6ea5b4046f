/*
 * Stores the swing and twist limits of a joint; setting them marks it dirty once for all three,
 * which also discards the joint frames taken earlier.
 */
#include "engine/physics/character_joint.h"

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(CharacterJoint, Joint)

void CharacterJoint::SetLimits(float swing1, float swing2, float twist) {
  swing1Limit_ = swing1;
  swing2Limit_ = swing2;
  twistLimit_ = twist;
  MarkDirty();
}

void CharacterJoint::Reflect(FieldVisitor& v) {
  Joint::Reflect(v);
  v.Field("swing1Limit", swing1Limit_);
  v.Field("swing2Limit", swing2Limit_);
  v.Field("twistLimit", twistLimit_);
}

}  // namespace engine
