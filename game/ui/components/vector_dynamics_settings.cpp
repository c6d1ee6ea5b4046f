/*
 * Reflects the base asset's fields, then the down and up press steps under their own names.
 */
#include "ui/components/vector_dynamics_settings.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(VectorDynamicsSettings, engine::DataAsset)

void VectorDynamicsSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("DownDynamicVectorInfo", DownDynamicVectorInfo);
  v.Field("UpDynamicVectorInfo", UpDynamicVectorInfo);
}
