/*
 * Exposes the three attribution strings to the field visitor by name, after the base asset's own
 * fields.
 */
#include "services/analytics/attribution_tracker_data.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(AttributionTrackerData, engine::DataAsset)

void AttributionTrackerData::Reflect(engine::FieldVisitor& v) {
  DataAsset::Reflect(v);
  v.Field("devKey", devKey);
  v.Field("appleAppID", appleAppID);
  v.Field("androidPackageName", androidPackageName);
}
