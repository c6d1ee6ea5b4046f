/*
 * Ties the component and data asset classes to their engine bases, and hands the members of the
 * largest component to whatever visitor walks it, each under a string key.
 */
#include "assets_test_types.h"

ENGINE_DEFINE_TYPE(AssetsTestSettings, engine::DataAsset)
ENGINE_DEFINE_TYPE(AssetsTestOtherSettings, engine::DataAsset)
ENGINE_DEFINE_TYPE(AssetsTestEverything, engine::Component)
ENGINE_DEFINE_TYPE(AssetsTestProbe, engine::Component)

void AssetsTestEverything::Reflect(engine::FieldVisitor& v) {
  // The base goes first so that its own fields are visited along with the ones added here.
  Component::Reflect(v);
  v.Field("_flag", _flag);
  v.Field("_i32", _i32);
  v.Field("_i64", _i64);
  v.Field("_u32", _u32);
  v.Field("_float", _float);
  v.Field("_double", _double);
  v.Field("_text", _text);
  v.Field("_color", _color);
  v.Field("_plain", _plain);
  v.Field("_v2", _v2);
  v.Field("_v3", _v3);
  v.Field("_v4", _v4);
  v.Field("_rotation", _rotation);
  v.Field("_object", _object);
  v.Field("_probe", _probe);
  v.Field("_settings", _settings);
  v.Field("_template", _template);
  v.Field("_ints", _ints);
  v.Field("_bools", _bools);
  v.Field("_objects", _objects);
  v.Field("_record", _record);
  v.Field("_records", _records);
}
