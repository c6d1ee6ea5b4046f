/*
 * Lists a camera entry's fields to a visitor under string keys. The keys are literals apart from
 * the members, so renaming a member here does not change its key.
 */
#include "camera/camera_info.h"

void CameraInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("Type", Type);
  v.Field("PositionOffset", PositionOffset);
  v.Field("Angle", Angle);
  v.Field("FollowSpeed", FollowSpeed);
  v.Field("LookSpeed", LookSpeed);
  // Lower-case first letter, as in useGlobal; the other keys start with a capital.
  v.Field("switchDuration", switchDuration);
  v.Field("SwitchAxis", SwitchAxis);
  v.Field("SwitchSettings", SwitchSettings);
  v.Field("SwitchPositionCurve", SwitchPositionCurve);
  v.Field("SwitchRotationCurve", SwitchRotationCurve);
  v.Field("useGlobal", useGlobal);
  v.Field("IsUnscaleFollowTime", IsUnscaleFollowTime);
  v.Field("IsUnscaleLookTime", IsUnscaleLookTime);
}
