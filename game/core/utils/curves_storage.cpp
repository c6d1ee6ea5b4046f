/*
 * Registers the curves asset type and adds its curve to the reflected fields.
 */
#include "core/utils/curves_storage.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(CurvesStorage, engine::DataAsset)

void CurvesStorage::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("PingPong", PingPong);
}
