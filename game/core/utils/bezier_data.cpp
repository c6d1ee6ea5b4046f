/*
 * Passes the curve's three point references and its sample count to the visitor.
 */
#include "core/utils/bezier_data.h"

#include "engine/assets/field_visitor.h"

void BezierData::Reflect(engine::FieldVisitor& v) {
  v.Field("Point1", Point1);
  v.Field("Point2", Point2);
  v.Field("Point3", Point3);
  v.Field("Amount", Amount);
}
