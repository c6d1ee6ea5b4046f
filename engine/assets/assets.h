#pragma once
// The assets module: what game code includes to load and copy authored data.
//   Resources      templates and settings assets by resource path (resources.h)
//   Template       a parsed tree of scene objects (template.h, file shape there)
//   DataAsset      base of settings assets (data_asset.h, file shape there)
//   FieldVisitor   the Reflect entry point every authored type uses (field_visitor.h)
//   Instantiate    copies of templates and live objects (instantiate.h)
//   FieldsToJson   debug printing (json_field_writer.h)
#include "engine/assets/data_asset.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/json_field_writer.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
