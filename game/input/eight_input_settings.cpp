/*
 * Exposes the filter's one tuning value to field visitors, after the base asset's fields.
 */
#include "input/eight_input_settings.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(EightInputSettings, engine::DataAsset)

void EightInputSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("sensetive", sensetive);
}
